#pragma once

#include "widgets/charts/chart_base.h"

#include <optional>

namespace portiva {

// Curves over labelled days or hours.
//
//   auto* c = new LineSeriesChart;
//   c->setData(labels, {{"Previsto", QColor::fromRgba(cores::amber), previstos},
//                       {"Real", tinta, reais}});
//
// The first series is filled below its line (18 %); the others are lines only.
// One value per label; NaN leaves a gap. The y axis is niceScale over every
// value; dots are drawn up to 16 labels. No labels or no values in the first
// series shows "Sem dados no período" in a 110-pixel box instead. Hovering
// shows "label: value" per series at the nearest x position. A new data set
// moves from the previous one in 150 ms.
class LineSeriesChart : public ChartBase {
    Q_OBJECT
public:
    explicit LineSeriesChart(QWidget* parent = nullptr);

    void setData(const QStringList& labels, std::vector<SerieGrafico> series);
    // The screens' form: first series filled; a second one when `valores2` is
    // given (even empty), in `cor2` or black.
    void setDados(const QStringList& labels, std::vector<double> valores, QColor cor,
                  std::optional<std::vector<double>> valores2 = std::nullopt,
                  QColor cor2 = QColor());

    void setAltura(int altura);  // 220 by default
    int altura() const { return altura_; }
    static constexpr int kAlturaVazio = 110;

    bool vazio() const;
    const QStringList& labels() const { return labels_; }
    const std::vector<SerieGrafico>& series() const { return series_; }
    charts::AxisScale escala() const { return escala_; }
    double xMax() const { return charts::xMaxLinha(static_cast<int>(labels_.size())); }

    // Nearest x position to a point of the widget (none outside the plot).
    std::optional<int> indiceEm(QPointF pos) const;
    // Tooltip lines at x position `indice` (one per series with a value there).
    std::vector<LinhaDica> dica(int indice) const;
    std::optional<int> indiceDestacado() const { return destacado_; }
    void destacar(std::optional<int> indice);

    void pintar(QPainter& p, const QSizeF& tamanho) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, height()}; }

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void ajustarAltura();
    charts::Mapa mapa(const QSizeF& tamanho) const;

    QStringList labels_;
    std::vector<SerieGrafico> series_;
    charts::AxisScale escala_;
    // Start of the running transition.
    std::vector<std::vector<double>> de_;
    double maximoDe_ = 1;
    bool temDados_ = false;
    int altura_ = 220;
    std::optional<int> destacado_;
};

}  // namespace portiva
