#pragma once

#include "widgets/charts/chart_base.h"

#include <optional>

namespace portiva {

// One bar per labelled day (one group per label when there are several series).
//
//   auto* c = new BarSeriesChart;
//   c->setDados(labels, valores, QColor::fromRgba(cores::amber));
//   // or several series side by side:
//   c->setData(labels, {{"Produzido", corA, produzidos}, {"Consumido", corB, consumidos}});
//
// Bars go from 0 to the value, top corners rounded (4 px), 14/9/5 px wide for
// up to 10/20/more labels. The y axis is niceScale over every value. No labels
// or no values shows "Sem dados no período" in a 100-pixel box. Hovering a bar
// shows "Dia <label>: <value>". A new data set moves from the previous one in 150 ms.
class BarSeriesChart : public ChartBase {
    Q_OBJECT
public:
    explicit BarSeriesChart(QWidget* parent = nullptr);

    void setData(const QStringList& labels, std::vector<SerieGrafico> series);
    void setDados(const QStringList& labels, std::vector<double> valores, QColor cor);

    void setAltura(int altura);  // 200 by default
    int altura() const { return altura_; }
    static constexpr int kAlturaVazio = 100;

    bool vazio() const;
    const QStringList& labels() const { return labels_; }
    charts::AxisScale escala() const { return escala_; }
    int grupos() const;  // x positions: the longest series

    // Bar geometry at the end of any transition, in a chart of `tamanho`.
    std::optional<QRectF> barra(const QSizeF& tamanho, int indice, int serie = 0) const;

    struct Alvo {
        int indice = 0;
        int serie = 0;
        bool operator==(const Alvo&) const = default;
    };
    // Bar under (or nearest within its group to) a point of the widget.
    std::optional<Alvo> barraEm(QPointF pos) const;
    std::vector<LinhaDica> dica(Alvo alvo) const;
    std::optional<Alvo> destacada() const { return destacada_; }
    void destacar(std::optional<Alvo> alvo);

    void pintar(QPainter& p, const QSizeF& tamanho) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, height()}; }

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void ajustarAltura();
    charts::Mapa mapa(const QSizeF& tamanho, double yMax) const;

    QStringList labels_;
    std::vector<SerieGrafico> series_;
    charts::AxisScale escala_;
    std::vector<std::vector<double>> de_;
    double maximoDe_ = 1;
    bool temDados_ = false;
    int altura_ = 200;
    std::optional<Alvo> destacada_;
};

}  // namespace portiva
