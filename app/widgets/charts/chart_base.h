#pragma once

#include "widgets/charts/chart_geometry.h"

#include <QColor>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace portiva {

// One data series of the line and bar charts.
struct SerieGrafico {
    QString nome;                 // for the screen's legend; not drawn by the chart
    QColor cor;                   // an invalid colour draws black
    std::vector<double> valores;  // one per label; NaN leaves a gap
};

// One line of a chart tooltip.
struct LinhaDica {
    QString texto;
    QColor cor;
    bool operator==(const LinhaDica&) const = default;
};

// Shared machinery of the painted charts: the 150 ms linear transition between
// successive data, repainting when the theme palette changes, and painting
// helpers for the axes, the empty text and the tooltip box.
class ChartBase : public QWidget {
    Q_OBJECT
public:
    explicit ChartBase(QWidget* parent = nullptr);

    // Paints the chart as it is now (mid-transition included) into any device,
    // e.g. a QImage; paintEvent calls this with the widget's size.
    virtual void pintar(QPainter& p, const QSizeF& tamanho) const = 0;

    static constexpr int kDuracaoTransicaoMs = 150;
    bool emTransicao() const { return anim_.state() == QAbstractAnimation::Running; }
    // Jumps to the end of a running transition.
    void concluirTransicao();

    static QString textoVazio() { return QStringLiteral("Sem dados no período"); }

    // The chart's title, which opens its text alternative for screen readers:
    // "<title>: <label> <value>, …" (the accessible name of a Chart).
    void setTitulo(const QString& titulo);
    const QString& titulo() const { return titulo_; }

protected:
    // Starts the transition towards the data just set (t from 0 to 1), or shows
    // it at once when `animar` is false.
    void iniciarTransicao(bool animar);
    double progresso() const { return progresso_; }
    // What the chart shows, in words ("01/12 36, 02/12 39"); empty when nothing.
    virtual QString valoresEmTexto() const = 0;

    void paintEvent(QPaintEvent*) override;

    // Font of `px` logical pixels on `dispositivo`, whatever its DPI.
    static QFont fonte(const QPaintDevice* dispositivo, double px, int peso = 400);
    static void pintarVazio(QPainter& p, const QSizeF& tamanho);
    // Horizontal grid, left labels and bottom labels (no vertical lines).
    static void pintarEixos(QPainter& p, const charts::Mapa& mapa, const charts::AxisScale& escala,
                            const QStringList& labels, double larguraDisponivel, const std::vector<double>& xRotulos);
    // Dark rounded box with one line per entry, above `ancora` when it fits.
    static void pintarDica(QPainter& p, const QSizeF& tamanho, QPointF ancora, const std::vector<LinhaDica>& linhas);

private:
    void atualizarTextoAlternativo();

    QVariantAnimation anim_;
    double progresso_ = 1;
    QString titulo_;
};

// The records' label lists as the charts take them.
inline QStringList rotulosDe(const std::vector<QString>& v) {
    return QStringList(v.begin(), v.end());
}

// Data and transition state shared by the line and bar charts: labels, series,
// the y scale, the values the running transition starts from, and the fixed
// height (smaller when empty).
class SeriesChart : public ChartBase {
    Q_OBJECT
public:
    // An invalid series colour draws black. With no labels, or with values
    // missing as `semValores` says, the chart is empty.
    void setDados(const QStringList& labels, std::vector<SerieGrafico> series);
    // The screens' form: one series; a second one when `valores2` is given
    // (even empty), in `cor2` or black.
    void setDados(const QStringList& labels, std::vector<double> valores, QColor cor,
                  std::optional<std::vector<double>> valores2 = std::nullopt, QColor cor2 = QColor());

    void setAltura(int altura);
    int altura() const { return altura_; }

    bool vazio() const { return labels_.isEmpty() || semValores(series_); }
    const QStringList& labels() const { return labels_; }
    const std::vector<SerieGrafico>& series() const { return series_; }
    charts::AxisScale escala() const { return escala_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, height()}; }

protected:
    SeriesChart(int altura, int alturaVazio, QWidget* parent);

    QString valoresEmTexto() const override;
    // Whether `series` leaves nothing to draw (labels aside).
    virtual bool semValores(const std::vector<SerieGrafico>& series) const = 0;
    // Called by setDados once the new data are in place, before the transition.
    virtual void dadosTrocados() {}

    // Values of series `s` as they stand now, mid-transition included.
    std::vector<double> valoresMostrados(size_t s) const;
    // Top of the y axis as it stands now.
    double maximoMostrado() const { return maximoDe_ + (escala_.maximo - maximoDe_) * progresso(); }

    QStringList labels_;
    std::vector<SerieGrafico> series_;
    charts::AxisScale escala_;

private:
    void ajustarAltura();

    // Start of the running transition.
    std::vector<std::vector<double>> de_;
    double maximoDe_ = 1;
    bool temDados_ = false;
    int altura_;
    const int alturaVazio_;
};

}  // namespace portiva
