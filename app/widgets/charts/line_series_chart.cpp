/*
 * Paints the line chart and handles its hover. Mouse positions become a label index in indiceEm,
 * destacar stores it and asks for a repaint, and pintar draws the guide, the larger dots and the
 * tooltip for it. Painting goes in layers: axes, fill of the first series, lines, dots, then the
 * highlight. All layers place their points through the same Mapa, and the curves use the values of
 * the current transition step.
 */
#include "widgets/charts/line_series_chart.h"

#include "widgets/tema.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace portiva {

using namespace charts;

LineSeriesChart::LineSeriesChart(QWidget* parent) : SeriesChart(kAltura, kAlturaVazio, parent) {}

bool LineSeriesChart::semValores(const std::vector<SerieGrafico>& series) const {
    // Only the first series decides: a filled second series does not keep the chart from counting
    // as empty.
    return series.empty() || series.front().valores.empty();
}

void LineSeriesChart::dadosTrocados() {
    // A highlight that still has a label survives the change of data; one past the last label is
    // dropped, since pintar would place a guide for it.
    if (destacado_ && (vazio() || *destacado_ >= labels_.size())) destacado_.reset();
}

Mapa LineSeriesChart::mapa(const QSizeF& tamanho) const {
    return {areaPlotagem(tamanho, kFolgaDireitaLinha), xMax(), maximoMostrado()};
}

std::optional<int> LineSeriesChart::indiceEm(QPointF pos) const {
    if (vazio()) return std::nullopt;
    const QRectF area = areaPlotagem(QSizeF(size()), kFolgaDireitaLinha);
    // The 16 extra pixels on each side make the first and last points easier to reach; vertically
    // the whole height of the widget counts.
    if (area.width() <= 0 || pos.x() < area.left() - 16 || pos.x() > area.right() + 16 || pos.y() < 0 ||
        pos.y() > height())
        return std::nullopt;
    // With 4 labels xMax is 3, so 140 px into an area 300 px wide gives 1.4 and index 1. The clamp
    // below is needed for the side margins, and for a single label, where xMax is 1 and the right
    // half would round to 1.
    const double x = (pos.x() - area.left()) / area.width() * xMax();
    const int n = static_cast<int>(labels_.size());
    return std::clamp(static_cast<int>(std::lround(x)), 0, n - 1);
}

std::vector<LinhaDica> LineSeriesChart::dica(int indice) const {
    std::vector<LinhaDica> linhas;
    if (indice < 0) return linhas;
    for (const SerieGrafico& s : series_) {
        // A series may be shorter than the labels or have a gap here; it then adds no line to the
        // tooltip.
        if (indice >= static_cast<int>(s.valores.size()) || !std::isfinite(s.valores[indice])) continue;
        linhas.push_back({textoDicaLinha(labels_, indice, s.valores[indice]), corTextoDica(s.cor)});
    }
    return linhas;
}

void LineSeriesChart::destacar(std::optional<int> indice) {
    // Mouse moves within the reach of the same label end here without a repaint.
    if (indice == destacado_) return;
    destacado_ = indice;
    update();
}

void LineSeriesChart::mouseMoveEvent(QMouseEvent* e) {
    destacar(indiceEm(e->position()));
}

void LineSeriesChart::leaveEvent(QEvent*) {
    destacar(std::nullopt);
}

void LineSeriesChart::pintar(QPainter& p, const QSizeF& tamanho) const {
    if (vazio()) {
        pintarVazio(p, tamanho);
        return;
    }
    const AppPalette& pal = Tema::atual().pal();
    const Mapa m = mapa(tamanho);
    const int n = static_cast<int>(labels_.size());

    std::vector<double> xRotulos(n);
    for (int i = 0; i < n; ++i) xRotulos[i] = m.px(i);
    pintarEixos(p, m, escala_, labels_, tamanho.width(), xRotulos);

    // What is on screen: the data, or the way to it during a transition.
    std::vector<std::vector<double>> mostrados;
    // Taken once per paint, so fill, lines, dots and highlight all show the same step of the
    // transition.
    for (size_t s = 0; s < series_.size(); ++s) mostrados.push_back(valoresMostrados(s));

    // One path per run of finite values.
    auto curvas = [&](const std::vector<double>& vals) {
        std::vector<std::vector<QPointF>> runs;
        // Values {1, NaN, 3, 4} give two runs, [0, 1) and [2, 4). The x position comes from the
        // index j, so points after a gap keep their place.
        for (const Trecho& tr : trechosFinitos(vals)) {
            std::vector<QPointF> pts;
            for (int j = tr.inicio; j < tr.fim; ++j) pts.emplace_back(m.px(j), m.py(vals[j]));
            runs.push_back(std::move(pts));
        }
        return runs;
    };
    auto caminho = [](const std::vector<QPointF>& pts) {
        // Needs at least one point, because front() is read without a check.
        QPainterPath path(pts.front());
        for (const SegmentoCurva& sg : curvaMonotona(pts)) path.cubicTo(sg.c1, sg.c2, sg.p1);
        return path;
    };

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // A highlighted dot reaches 3.5 + 1.5 px plus half of its 2 px outline, 6 px in all, so one on
    // the zero line is not cut by this clip.
    p.setClipRect(m.area.adjusted(-8, -8, 8, 6));
    const double y0 = m.py(0);
    // The area is filled without antialiasing: its only slanted edge lies under
    // the line, and an antialiased fill of this size costs several times more
    // (about 4 ms at 200 %).
    p.setRenderHint(QPainter::Antialiasing, false);
    for (size_t s = 0; s < series_.size(); ++s) {
        if (s != 0) continue;  // only the first series is filled
        QColor preenchimento = series_[s].cor;
        // Scales the series' own alpha, so a translucent colour stays proportionally lighter.
        preenchimento.setAlphaF(preenchimento.alphaF() * kOpacidadePreenchimento);
        for (const auto& pts : curvas(mostrados[s])) {
            // A single point encloses no area and makes no line; it shows only as a dot.
            if (pts.size() < 2) continue;
            QPainterPath area = caminho(pts);
            // Goes down from the last point to the zero line and back below the first; closing the
            // path adds the left edge.
            area.lineTo(pts.back().x(), y0);
            area.lineTo(pts.front().x(), y0);
            area.closeSubpath();
            p.fillPath(area, preenchimento);
        }
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    for (size_t s = 0; s < series_.size(); ++s) {
        QPen caneta(series_[s].cor, kLarguraLinha, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(caneta);
        p.setBrush(Qt::NoBrush);
        for (const auto& pts : curvas(mostrados[s]))
            if (pts.size() >= 2) p.drawPath(caminho(pts));
    }
    if (mostraPontos(n)) {
        p.setPen(Qt::NoPen);
        for (size_t s = 0; s < series_.size(); ++s) {
            p.setBrush(series_[s].cor);
            for (const auto& pts : curvas(mostrados[s]))
                for (const QPointF& pt : pts) p.drawEllipse(pt, kRaioPonto, kRaioPonto);
        }
    }

    if (destacado_) {
        const int i = *destacado_;
        const double x = m.px(i);
        // A plain hairline on device pixels: a dashed pen costs more than the curves.
        const LinhaNitida guia = linhaNitida(x, p.device() ? p.device()->devicePixelRatioF() : 1.0);
        QColor corGuia = pal.muted;
        corGuia.setAlphaF(0.6);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(corGuia, guia.largura, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(guia.pos, m.area.top()), QPointF(guia.pos, m.area.bottom()));
        p.setRenderHint(QPainter::Antialiasing, true);
        // y grows downwards, so the minimum finds the highest dot, where the tooltip is anchored.
        double topo = m.area.bottom();
        for (size_t s = 0; s < series_.size(); ++s) {
            const auto& vals = mostrados[s];
            if (i >= static_cast<int>(vals.size()) || !std::isfinite(vals[i])) continue;
            const QPointF pt(x, m.py(vals[i]));
            topo = std::min(topo, pt.y());
            p.setPen(QPen(pal.surface, 2));
            p.setBrush(series_[s].cor);
            p.drawEllipse(pt, kRaioPonto + 1.5, kRaioPonto + 1.5);
        }
        // The tooltip may reach beyond the plot area, so the clip is lifted first. Its text comes
        // from the final data, even while the dots are still moving.
        p.setClipping(false);
        pintarDica(p, tamanho, QPointF(x, topo), dica(i));
    }
    p.restore();
}

}  // namespace portiva
