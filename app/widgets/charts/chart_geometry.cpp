/*
 * Computes scales, label spacing, curves, bar and slice shapes and tooltip texts for the charts,
 * as free functions that keep no state and paint nothing. For the y axis, niceScale feeds
 * marcasEixo, whose marks axisLabel turns into text; for bars, areaPlotagem gives the area of a
 * Mapa, which retanguloBarra uses to turn values into rectangles. Scales, finite runs, bars and
 * slices leave out non-finite values, so gaps in the data don't spoil the rest.
 */
#include "widgets/charts/chart_geometry.h"

#include "widgets/tema.h"

#include <algorithm>
#include <cmath>

namespace portiva::charts {

namespace {

// Repeated multiplication keeps the smaller whole powers exact, so the steps built from them are
// round numbers.
double potenciaDez(int k) {
    if (k < 0) return std::pow(10.0, k);
    double p = 1;
    for (int i = 0; i < k; ++i) p *= 10;
    return p;
}

// Undoes the sRGB gamma of one channel, since luminance is a weighted sum of linear light.
double canalLinear(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminancia(const QColor& c) {
    return 0.2126 * canalLinear(c.redF()) + 0.7152 * canalLinear(c.greenF()) + 0.0722 * canalLinear(c.blueF());
}

}  // namespace

AxisScale niceScale(std::span<const double> valores) {
    double m = 0;
    for (double v : valores)
        if (std::isfinite(v) && v > m) m = v;
    // With no positive value there is nothing to take a logarithm of, so a fixed 0 to 1 scale
    // stands in.
    if (m <= 0) return {1, 0.25};
    // The 8% headroom keeps the highest value off the top. A maximum of 39 gives 42.12; steps up
    // to 5 need more than five intervals, 10 needs five, so the axis ends at 50.
    const double a = m * 1.08;
    if (!std::isfinite(a)) return {m, m / 4};  // beyond the double range: no round top exists
    const int e = static_cast<int>(std::floor(std::log(a) / 2.302585092994046));
    static constexpr double kFatores[] = {1, 2, 2.5, 5};
    // Candidates grow from one decade below the value's own, so the first that fits is the finest
    // step with at most five intervals.
    for (int k = e - 1; k <= e + 2; ++k) {
        const double p = potenciaDez(k);
        for (double f : kFatores) {
            const double passo = f * p;
            const double n = std::ceil(a / passo);
            if (n <= 5) return {n * passo, passo};
        }
    }
    return {a, a / 4};
}

QString axisLabel(double v) {
    if (!std::isfinite(v)) return QStringLiteral("—");
    // Zero is handled apart because negative zero also compares equal to 0 and would otherwise
    // print with a minus sign.
    if (v == std::trunc(v)) return v == 0 ? QStringLiteral("0") : QString::number(v, 'f', 0);
    return QString::number(v, 'f', 1).replace(u'.', u',');
}

std::vector<double> marcasEixo(const AxisScale& escala) {
    std::vector<double> marcas;
    // The negated comparisons also reject NaN, for which a plain "<= 0" test would be false.
    if (!(escala.intervalo > 0) || !std::isfinite(escala.maximo) || !(escala.maximo >= 0)) return marcas;
    // A broken scale must not ask for millions of lines.
    const long long n = std::min<long long>(std::llround(escala.maximo / escala.intervalo), 1000);
    // Each mark is multiplied out instead of added to the last, so rounding errors don't build up
    // towards the top.
    for (long long k = 0; k <= n; ++k) marcas.push_back(static_cast<double>(k) * escala.intervalo);
    return marcas;
}

int passoRotulos(double larguraDisponivel, int n) {
    if (n <= 0) return 1;
    const double c = std::isfinite(larguraDisponivel) ? std::floor(larguraDisponivel / 44) : 0;
    // Each label gets 44 pixels, and at least two are assumed to fit. A width of 480 holds 10, so
    // 31 labels give ceil(3.1) = 4: one label in four is drawn.
    const double divisor = std::max(c, 2.0);
    return std::max(1, static_cast<int>(std::ceil(n / divisor)));
}

bool temRotulo(double x, int n, int passo) {
    if (!std::isfinite(x) || x != std::floor(x) || x < 0 || x >= n || passo < 1) return false;
    return static_cast<long long>(x) % passo == 0;
}

QRectF areaPlotagem(const QSizeF& tamanho, double folgaDireita) {
    const double w = std::max(0.0, tamanho.width() - kFaixaEsquerda - folgaDireita);
    const double h = std::max(0.0, tamanho.height() - kFolgaTopo - kFaixaInferior);
    return {kFaixaEsquerda, kFolgaTopo, w, h};
}

QPointF SegmentoCurva::em(double t) const {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p1;
}

std::vector<SegmentoCurva> curvaMonotona(std::span<const QPointF> pontos, double suavidade) {
    std::vector<SegmentoCurva> segs;
    const size_t n = pontos.size();
    if (n < 2) return segs;

    // Tangent (control offset) per point: Catmull-Rom style, then limited so
    // that both neighbouring control points stay within their segment's y range.
    std::vector<QPointF> tang(n);
    for (size_t i = 0; i < n; ++i) {
        if (i == 0) {
            tang[i] = (pontos[1] - pontos[0]) * suavidade;
        } else if (i == n - 1) {
            tang[i] = (pontos[n - 1] - pontos[n - 2]) * suavidade;
        } else {
            QPointF t = (pontos[i + 1] - pontos[i - 1]) / 2 * suavidade;
            const double dAntes = pontos[i].y() - pontos[i - 1].y();
            const double dDepois = pontos[i + 1].y() - pontos[i].y();
            // A zero product means a flat side, which is treated like a turning point so the curve
            // stays level there.
            if (dAntes * dDepois <= 0) {
                t.setY(0);  // a peak or a valley: flat, never beyond it
            } else {
                // For y values 0, 10, 12 and a smoothness of 0.5 the raw tangent is 3. The smaller
                // side is 2, so it becomes 2 and the control points lie at 8 and 12, within both
                // segments.
                const double limite = std::min(std::abs(dAntes), std::abs(dDepois));
                t.setY(std::clamp(t.y(), -limite, limite));
            }
            tang[i] = t;
        }
    }
    segs.reserve(n - 1);
    // Neighbouring segments use the same tangent at their shared point, in opposite directions, so
    // they join without a corner.
    for (size_t i = 0; i + 1 < n; ++i)
        segs.push_back({pontos[i], pontos[i] + tang[i], pontos[i + 1] - tang[i + 1], pontos[i + 1]});
    return segs;
}

std::vector<Trecho> trechosFinitos(std::span<const double> valores) {
    std::vector<Trecho> trechos;
    const int n = static_cast<int>(valores.size());
    int i = 0;
    while (i < n) {
        while (i < n && !std::isfinite(valores[i])) ++i;
        const int inicio = i;
        while (i < n && std::isfinite(valores[i])) ++i;
        // Runs are half-open: NaN, 3, 4, NaN, 5 gives {1, 3} and {4, 5}. Trailing gaps add no
        // empty run.
        if (i > inicio) trechos.push_back({inicio, i});
    }
    return trechos;
}

double larguraBarra(int nRotulos) {
    if (nRotulos <= 10) return 14;
    if (nRotulos <= 20) return 9;
    return 5;
}

double centroGrupo(const QRectF& area, int nGrupos, int i) {
    if (nGrupos <= 0) return area.center().x();
    return area.left() + (i + 0.5) * area.width() / nGrupos;
}

std::optional<QRectF> retanguloBarra(const Mapa& mapa, int nGrupos, int i, int nSeries, int serie, double valor,
                                     double largura) {
    if (!std::isfinite(valor) || nSeries <= 0) return std::nullopt;
    const double total = nSeries * largura + (nSeries - 1) * kEspacoEntreBarras;
    // The whole group is centred on its x position, then each series is shifted by one bar and one
    // gap.
    const double x = centroGrupo(mapa.area, nGrupos, i) - total / 2 + serie * (largura + kEspacoEntreBarras);
    const double y0 = mapa.py(0);
    const double y1 = mapa.py(valor);
    // Taking min and max keeps the rectangle upright for negative values too, whose end lies on
    // the other side of zero.
    return QRectF(QPointF(x, std::min(y0, y1)), QPointF(x + largura, std::max(y0, y1)));
}

std::vector<ArcoFatia> arcosFatias(std::span<const double> valores) {
    std::vector<ArcoFatia> arcos;
    double total = 0;
    for (double v : valores)
        if (std::isfinite(v) && v > 0) total += v;
    // A sum that overflows to infinity would make each share zero or NaN, so no slices are
    // returned.
    if (!(total > 0) || !std::isfinite(total)) return arcos;
    double inicio = kAnguloInicial;
    for (size_t i = 0; i < valores.size(); ++i) {
        const double v = valores[i];
        if (!std::isfinite(v) || v <= 0) continue;
        const double varredura = 360.0 * v / total;
        // The original index is stored because skipped values shift positions: 1, 0, 3 gives index
        // 0 with 90 degrees and index 2 with 270.
        arcos.push_back({static_cast<int>(i), inicio, varredura});
        inicio += varredura;
    }
    return arcos;
}

QString rotuloMaisProximo(const QStringList& labels, double x) {
    if (labels.isEmpty()) return {};
    const double max = labels.size() - 1;
    const double r = std::isfinite(x) ? std::clamp(std::round(x), 0.0, max) : 0.0;
    return labels.at(static_cast<int>(r));
}

QString textoDicaLinha(const QStringList& labels, double x, double y) {
    return rotuloMaisProximo(labels, x) + QStringLiteral(": ") + axisLabel(y);
}

QString textoDicaBarra(const QStringList& labels, int i, double valor) {
    if (i < 0 || i >= labels.size()) return axisLabel(valor);
    return QStringLiteral("Dia ") + labels.at(i) + QStringLiteral(": ") + axisLabel(valor);
}

QColor corTextoDica(const QColor& corSerie) {
    // Very dark series colours would vanish on the tooltip's dark box, so they are swapped for the
    // light text colour.
    if (!corSerie.isValid() || luminancia(corSerie) < 0.05) return QColor::fromRgba(cores::textoSobreEscuro);
    return corSerie;
}

std::vector<double> interpolar(std::span<const double> de, std::span<const double> para, double t) {
    std::vector<double> r(para.size());
    for (size_t i = 0; i < para.size(); ++i) {
        const double a = i < de.size() ? de[i] : 0.0;
        const double b = para[i];
        // The result has the length of `para`. If either end is non-finite the target is taken at
        // once: a new gap appears immediately, and a value replacing a gap doesn't blend from NaN.
        r[i] = std::isfinite(a) && std::isfinite(b) ? a + (b - a) * t : b;
    }
    return r;
}

LinhaNitida linhaNitida(double pos, double dpr) {
    if (!(dpr > 0) || !std::isfinite(dpr)) dpr = 1;
    const double larguraDispositivo = std::max(1.0, std::round(dpr));
    const double d = pos * dpr;
    const bool impar = static_cast<long long>(larguraDispositivo) % 2 == 1;
    // An odd width is centred in a pixel and an even one on a pixel edge, so the line covers whole
    // pixels. Position 10.3 gives 10.5 at a ratio of 1; at 2 it is 20.6, rounded to 21, also 10.5.
    const double centro = impar ? std::floor(d) + 0.5 : std::round(d);
    return {centro / dpr, larguraDispositivo / dpr};
}

}  // namespace portiva::charts
