/*
 * Draws grouped vertical bars and tells which bar the pointer is over. Pointer moves go through
 * barraEm to destacar, which stores the highlighted bar and asks for a repaint; pintar then draws
 * axes, bars, veil and tooltip in that order, so later items cover earlier ones. Painting uses the
 * values and axis top of the running transition, while barra and barraEm use the final ones, so
 * hover targets stay put as bars move. New data clear the highlight, whose indices belong to the
 * old series.
 */
#include "widgets/charts/bar_series_chart.h"

#include "widgets/tema.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace portiva {

using namespace charts;

namespace {

// Rounded at the top, square at the base.
QPainterPath caminhoBarra(const QRectF& r, double raio) {
    // The radius may not exceed half the width or the full height, or the two arcs would overlap
    // or drop below the base: a bar 5 wide and 1 high with radius 4 gets 1.
    const double rr = std::max(0.0, std::min({raio, r.width() / 2, r.height()}));
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + rr);
    path.arcTo(QRectF(r.left(), r.top(), 2 * rr, 2 * rr), 180, -90);
    path.lineTo(r.right() - rr, r.top());
    path.arcTo(QRectF(r.right() - 2 * rr, r.top(), 2 * rr, 2 * rr), 90, -90);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

// Rounds a logical coordinate to the nearest device pixel: 10.2 at a ratio of 1.5 is 15.3 device
// pixels, so 15, which is 10 again in logical units.
double aoPixel(double v, double dpr) {
    return std::round(v * dpr) / dpr;
}

}  // namespace

BarSeriesChart::BarSeriesChart(QWidget* parent) : SeriesChart(kAltura, kAlturaVazio, parent) {}

bool BarSeriesChart::semValores(const std::vector<SerieGrafico>& series) const {
    return std::all_of(series.begin(), series.end(), [](const SerieGrafico& s) { return s.valores.empty(); });
}

int BarSeriesChart::grupos() const {
    size_t n = 0;
    for (const SerieGrafico& s : series_) n = std::max(n, s.valores.size());
    return static_cast<int>(n);
}

Mapa BarSeriesChart::mapa(const QSizeF& tamanho, double yMax) const {
    return {areaPlotagem(tamanho, 0), 1, yMax};
}

std::optional<QRectF> BarSeriesChart::barra(const QSizeF& tamanho, int indice, int serie) const {
    if (serie < 0 || serie >= static_cast<int>(series_.size()) || indice < 0 ||
        indice >= static_cast<int>(series_[serie].valores.size()))
        return std::nullopt;
    // Groups are spaced by the longest series, but the bar width follows the number of labels. A
    // non-finite value yields no rectangle.
    return retanguloBarra(mapa(tamanho, escala_.maximo), grupos(), indice, static_cast<int>(series_.size()), serie,
                          series_[serie].valores[indice], larguraBarra(static_cast<int>(labels_.size())));
}

std::optional<BarSeriesChart::Alvo> BarSeriesChart::barraEm(QPointF pos) const {
    if (vazio()) return std::nullopt;
    const QRectF area = areaPlotagem(QSizeF(size()), 0);
    const int n = grupos();
    if (n <= 0 || area.width() <= 0 || pos.x() < area.left() || pos.x() >= area.right() || pos.y() < 0 ||
        pos.y() > height())
        return std::nullopt;
    // With an area 300 wide and 6 groups, a point 120 from the left falls in group 120 / 50 = 2.
    // The clamp covers rounding at the right edge.
    const int i = std::clamp(static_cast<int>((pos.x() - area.left()) / (area.width() / n)), 0, n - 1);
    std::optional<Alvo> melhor;
    double distancia = 0;
    for (int s = 0; s < static_cast<int>(series_.size()); ++s) {
        const auto r = barra(QSizeF(size()), i, s);
        if (!r) continue;
        // Only the horizontal distance counts, so a short bar can be hovered from anywhere above
        // it. On a tie the earlier series wins.
        const double d = std::abs(r->center().x() - pos.x());
        if (!melhor || d < distancia) {
            melhor = Alvo{i, s};
            distancia = d;
        }
    }
    return melhor;
}

std::vector<LinhaDica> BarSeriesChart::dica(Alvo alvo) const {
    if (alvo.serie < 0 || alvo.serie >= static_cast<int>(series_.size())) return {};
    const auto& vals = series_[alvo.serie].valores;
    if (alvo.indice < 0 || alvo.indice >= static_cast<int>(vals.size()) || !std::isfinite(vals[alvo.indice])) return {};
    return {{textoDicaBarra(labels_, alvo.indice, vals[alvo.indice]), QColor(Qt::white)}};
}

void BarSeriesChart::destacar(std::optional<Alvo> alvo) {
    // Mouse moves within the same bar end here without a repaint.
    if (alvo == destacada_) return;
    destacada_ = alvo;
    update();
}

void BarSeriesChart::mouseMoveEvent(QMouseEvent* e) {
    destacar(barraEm(e->position()));
}

void BarSeriesChart::leaveEvent(QEvent*) {
    destacar(std::nullopt);
}

void BarSeriesChart::pintar(QPainter& p, const QSizeF& tamanho) const {
    if (vazio()) {
        pintarVazio(p, tamanho);
        return;
    }
    // The map uses the moving axis top while pintarEixos gets the final scale, so the new marks
    // slide into place along with the bars.
    const Mapa m = mapa(tamanho, maximoMostrado());
    const int nRotulos = static_cast<int>(labels_.size());
    const int n = grupos();

    std::vector<double> xRotulos(nRotulos);
    for (int i = 0; i < nRotulos; ++i) xRotulos[i] = centroGrupo(m.area, n, i);
    pintarEixos(p, m, escala_, labels_, tamanho.width(), xRotulos);

    // The ratio comes from the device being painted, which may be an image rather than this
    // widget.
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const double largura = larguraBarra(nRotulos);
    const int nSeries = static_cast<int>(series_.size());

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // Bars stand on the zero line; values below it are left out of view.
    const double base = aoPixel(m.py(0), dpr);
    p.setClipRect(QRectF(m.area.left(), 0, m.area.width(), base));
    std::optional<QRectF> realce;
    for (int s = 0; s < nSeries; ++s) {
        const std::vector<double> vals = valoresMostrados(static_cast<size_t>(s));
        p.setBrush(series_[s].cor);
        for (int i = 0; i < static_cast<int>(vals.size()); ++i) {
            const auto r = retanguloBarra(m, n, i, nSeries, s, vals[i], largura);
            // Zero and negative values draw no bar and so never set realce; their tooltip takes
            // the fallback anchor below.
            if (!r || vals[i] <= 0) continue;
            // Whole device pixels at the sides and base keep narrow bars sharp.
            const double esquerda = aoPixel(r->left(), dpr);
            // A bar is at least one device pixel wide. At a ratio of 1.5 a width of 5 is 7.5
            // device pixels and becomes 8.
            const double direita = esquerda + std::max(1.0 / dpr, aoPixel(r->width(), dpr));
            const QRectF nitido(QPointF(esquerda, r->top()), QPointF(direita, base));
            p.drawPath(caminhoBarra(nitido, kRaioBarra));
            if (destacada_ && destacada_->indice == i && destacada_->serie == s) realce = nitido;
        }
    }
    // The tooltip may reach beyond the plot area, so the clip has to go before it is drawn.
    p.setClipping(false);
    if (destacada_) {
        const auto linhas = dica(*destacada_);
        QPointF ancora;
        if (realce) {
            // A soft veil over the bar shows which one the tooltip is about.
            QColor veu = Tema::atual().pal().surface;
            veu.setAlphaF(0.25);
            p.setBrush(veu);
            p.drawPath(caminhoBarra(*realce, kRaioBarra));
            ancora = QPointF(realce->center().x(), realce->top());
        } else {
            ancora = QPointF(centroGrupo(m.area, n, destacada_->indice), base);
        }
        pintarDica(p, tamanho, ancora, linhas);
    }
    p.restore();
}

}  // namespace portiva
