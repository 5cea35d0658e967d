#pragma once

#include "widgets/charts/chart_base.h"
#include "widgets/tema.h"

namespace portiva {

// One slice of the ring.
struct FatiaDonut {
    QString rotulo;  // for the screen's legend; not drawn on the ring
    double valor = 0;
    QColor cor;
};

// A ring of coloured slices in a square of `tamanho` (190 by default):
// thickness 38, hole radius 57, slices in order clockwise from the top, no
// gaps, no texts, no hover. Slices that are not positive numbers take no room;
// with nothing positive the square stays blank. New data moves in 150 ms.
//
//   auto* d = new DonutChart;
//   d->setDados({{"Almoço", 320, amber}, {"Jantar", 140, azul}});
//   // or, colours repeating when there are fewer than values:
//   d->setDados({320, 140, 60}, {amber, azul});
class DonutChart : public ChartBase {
    Q_OBJECT
public:
    explicit DonutChart(QWidget* parent = nullptr);

    void setDados(std::vector<FatiaDonut> fatias);
    void setDados(const std::vector<double>& valores, const std::vector<QColor>& cores);

    void setTamanho(int tamanho);
    int tamanho() const { return tamanho_; }
    const std::vector<FatiaDonut>& fatias() const { return fatias_; }

    void pintar(QPainter& p, const QSizeF& tamanho) const override;
    QSize sizeHint() const override { return {tamanho_, tamanho_}; }

protected:
    QString valoresEmTexto() const override;

private:
    std::vector<FatiaDonut> fatias_;
    std::vector<double> de_;
    bool temDados_ = false;
    int tamanho_ = 190;
};

}  // namespace portiva
