#pragma once

#include "widgets/charts/chart_base.h"

#include <optional>

namespace portiva {

// One bar per labelled day (one group per label when there are several series).
//
//   auto* c = new BarSeriesChart;
//   c->setDados(labels, valores, QColor::fromRgba(cores::amber));
//   // or several series side by side:
//   c->setDados(labels, {{"Produzido", corA, produzidos}, {"Consumido", corB, consumidos}});
//
// Bars go from 0 to the value, top corners rounded (4 px), 14/9/5 px wide for
// up to 10/20/more labels. The y axis is niceScale over every value. No labels
// or no values shows "Sem dados no período" in a 100-pixel box. Hovering a bar
// shows "Dia <label>: <value>". A new data set moves from the previous one in 150 ms.
class BarSeriesChart : public SeriesChart {
    Q_OBJECT
public:
    explicit BarSeriesChart(QWidget* parent = nullptr);

    static constexpr int kAltura = 200;  // by default; see setAltura
    static constexpr int kAlturaVazio = 100;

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

protected:
    // Empty when every series is.
    bool semValores(const std::vector<SerieGrafico>& series) const override;
    void dadosTrocados() override { destacada_.reset(); }
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    charts::Mapa mapa(const QSizeF& tamanho, double yMax) const;

    std::optional<Alvo> destacada_;
};

}  // namespace portiva
