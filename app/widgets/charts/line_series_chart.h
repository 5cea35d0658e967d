#pragma once

#include "widgets/charts/chart_base.h"

#include <optional>

namespace portiva {

// Curves over labelled days or hours.
//
//   auto* c = new LineSeriesChart;
//   c->setDados(labels, {{"Previsto", QColor::fromRgba(cores::amber), previstos},
//                       {"Real", tinta, reais}});
//
// The first series is filled below its line (18 %); the others are lines only.
// One value per label; NaN leaves a gap. The y axis is niceScale over every
// value; dots are drawn up to 16 labels. No labels or no values in the first
// series shows "Sem dados no período" in a 110-pixel box instead. Hovering
// shows "label: value" per series at the nearest x position. A new data set
// moves from the previous one in 150 ms.
class LineSeriesChart : public SeriesChart {
    Q_OBJECT
public:
    explicit LineSeriesChart(QWidget* parent = nullptr);

    static constexpr int kAltura = 220;  // by default; see setAltura
    static constexpr int kAlturaVazio = 110;

    double xMax() const { return charts::xMaxLinha(static_cast<int>(labels_.size())); }

    // Nearest x position to a point of the widget (none outside the plot).
    std::optional<int> indiceEm(QPointF pos) const;
    // Tooltip lines at x position `indice` (one per series with a value there).
    std::vector<LinhaDica> dica(int indice) const;
    std::optional<int> indiceDestacado() const { return destacado_; }
    void destacar(std::optional<int> indice);

    void pintar(QPainter& p, const QSizeF& tamanho) const override;

protected:
    // Empty when the first series is (or there is none).
    bool semValores(const std::vector<SerieGrafico>& series) const override;
    void dadosTrocados() override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    charts::Mapa mapa(const QSizeF& tamanho) const;

    std::optional<int> destacado_;
};

}  // namespace portiva
