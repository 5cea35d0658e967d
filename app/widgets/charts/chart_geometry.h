#pragma once

// Pure geometry and text rules of the charts: no painting, no widgets, so every
// rule can be checked with plain values.

#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

namespace portiva::charts {

// The y axis always starts at 0 and ends at `maximo`, with grid lines and
// labels every `intervalo`.
struct AxisScale {
    double maximo = 1;
    double intervalo = 0.25;
    bool operator==(const AxisScale&) const = default;
};

// Round top for the y axis: the smallest 1/2/2.5/5 × 10^k step that covers the
// largest value plus 8 % in at most five intervals. Values that are not finite
// are left out; negative values never raise the top.
AxisScale niceScale(std::span<const double> valores);

// Axis and tooltip number: integer digits when whole, else one decimal
// (halves away from zero), always with a decimal comma. Not finite → "—".
QString axisLabel(double v);

// Multiples of the interval from 0 to the top, inclusive (left labels and grid).
std::vector<double> marcasEixo(const AxisScale& escala);

// Bottom labels: every `passo`-th of `n` labels is written; recomputed with the width.
int passoRotulos(double larguraDisponivel, int n);
// Whether x position `x` gets a bottom label: integer, in [0, n) and a multiple of `passo`.
bool temRotulo(double x, int n, int passo);

// Reserved label strips and paddings of the plot area (logical pixels).
inline constexpr double kFaixaEsquerda = 32;
inline constexpr double kFaixaInferior = 26;
inline constexpr double kEspacoRotuloInferior = 8;  // above each bottom label
inline constexpr double kFolgaTopo = 8;             // so the top y label is not cut
inline constexpr double kFolgaDireitaLinha = 14;    // so the last dot and x label fit
inline constexpr double kTamanhoRotulo = tipo::miudo;
inline constexpr double kTamanhoVazio = tipo::corpoMenor;  // as an empty note
inline constexpr double kTamanhoDica = tipo::legenda;
inline constexpr QRgb kFundoDica = cores::barraMensagem;

// Plot rectangle inside a chart of `tamanho`.
QRectF areaPlotagem(const QSizeF& tamanho, double folgaDireita);

// Maps data (x index, y value) into the plot rectangle.
struct Mapa {
    QRectF area;
    double xMax = 1;  // x range is 0 … xMax
    double yMax = 1;  // y range is 0 … yMax
    double px(double x) const { return area.left() + (xMax > 0 ? x / xMax : 0) * area.width(); }
    double py(double y) const { return area.bottom() - (yMax > 0 ? y / yMax : 0) * area.height(); }
};

// ---- Line chart ----

inline constexpr double kSuavidade = 0.25;
inline constexpr double kLarguraLinha = 2.5;
inline constexpr double kRaioPonto = 3.5;
inline constexpr double kOpacidadePreenchimento = 0.18;
inline constexpr int kMaxRotulosComPontos = 16;

inline bool mostraPontos(int nRotulos) {
    return nRotulos <= kMaxRotulosComPontos;
}
// x range of the line chart: 0 … max(n − 1, 1).
inline double xMaxLinha(int nRotulos) {
    return nRotulos - 1 > 1 ? nRotulos - 1 : 1;
}

// One cubic piece of a smoothed curve.
struct SegmentoCurva {
    QPointF p0, c1, c2, p1;
    QPointF em(double t) const;  // point at t in [0, 1]
};

// Smooth curve through `pontos` (x strictly increasing). Control points sit at
// `suavidade` × the neighbour distance and are kept inside each segment's
// y range (flat at local extremes), so the curve never overshoots the data.
std::vector<SegmentoCurva> curvaMonotona(std::span<const QPointF> pontos, double suavidade = kSuavidade);

// Runs [inicio, fim) of consecutive finite values: a value that is not a number
// leaves a gap in the line instead of breaking the chart.
struct Trecho {
    int inicio = 0;
    int fim = 0;
};
std::vector<Trecho> trechosFinitos(std::span<const double> valores);

// ---- Bar chart ----

inline constexpr double kRaioBarra = 4;
inline constexpr double kEspacoEntreBarras = 3;  // between bars of one group

// 14 px up to 10 labels, 9 px up to 20, 5 px from 21.
double larguraBarra(int nRotulos);

// Bar `serie` of group `i` (one group per x position, groups share the width evenly).
// Empty when the value is not finite; negative values go downwards from 0.
std::optional<QRectF> retanguloBarra(const Mapa& mapa, int nGrupos, int i, int nSeries, int serie, double valor,
                                     double largura);
double centroGrupo(const QRectF& area, int nGrupos, int i);

// ---- Ring ----

inline constexpr double kEspessuraAnel = 38;
inline constexpr double kRaioFuro = 57;
inline constexpr double kAnguloInicial = -90;  // top

// Slice angles in degrees, on screen (y down), clockwise from 3 o'clock, so the
// first slice starts at −90 (the top). Values that are not finite or not
// positive take no room.
struct ArcoFatia {
    int indice = 0;
    double inicio = 0;
    double varredura = 0;
};
std::vector<ArcoFatia> arcosFatias(std::span<const double> valores);

// ---- Tooltips and transitions ----

// Label of the x position nearest to `x`, clamped to the labels.
QString rotuloMaisProximo(const QStringList& labels, double x);
QString textoDicaLinha(const QStringList& labels, double x, double y);
// "Dia <label>: <value>"; a bar without a label shows only the value.
QString textoDicaBarra(const QStringList& labels, int i, double valor);
// Tooltip boxes are always dark: a near-black series colour would vanish on
// them, so it is shown in the light ink instead.
QColor corTextoDica(const QColor& corSerie);

// Per-index linear interpolation; new indices grow from 0, a value that is not
// finite at either end is taken as the new value.
std::vector<double> interpolar(std::span<const double> de, std::span<const double> para, double t);

// A 1-pixel line at logical coordinate `pos` centred on device pixels at ratio
// `dpr`: returns the adjusted coordinate and the logical pen width.
struct LinhaNitida {
    double pos = 0;
    double largura = 1;
};
LinhaNitida linhaNitida(double pos, double dpr);

}  // namespace portiva::charts
