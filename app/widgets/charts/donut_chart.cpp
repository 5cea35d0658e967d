/*
 * Draws a ring of coloured slices and moves it from one data set to the next. The setDados
 * overloads end in the one that takes slices, which records the values now on screen in de_,
 * replaces fatias_ and starts the transition. During painting, the shown values are blended from
 * de_, turned into angles by arcosFatias and drawn one by one as closed ring pieces. Since de_ is
 * built from the old slices, it has to be computed before they are replaced.
 */
#include "widgets/charts/donut_chart.h"

#include "core/format.h"
#include "widgets/tema.h"

#include <QPainter>
#include <QPainterPath>

namespace portiva {

using namespace charts;

namespace {

// Ring piece from `inicio` over `varredura` degrees, clockwise on screen.
QPainterPath pedacoAnel(QPointF c, double rExt, double rInt, double inicio, double varredura) {
    const QRectF ext(c.x() - rExt, c.y() - rExt, 2 * rExt, 2 * rExt);
    const QRectF in(c.x() - rInt, c.y() - rInt, 2 * rInt, 2 * rInt);
    QPainterPath path;
    // A slice alone in the ring sweeps the full 360 degrees and has no radial edges, so two
    // ellipses replace the arcs.
    if (varredura >= 360) {
        path.addEllipse(ext);
        path.addEllipse(in);  // odd-even fill leaves the hole
        return path;
    }
    // Qt counts angles counter-clockwise; the ring goes clockwise.
    path.arcMoveTo(ext, -inicio);
    path.arcTo(ext, -inicio, -varredura);
    // The inner arc runs backwards from the end angle; arcTo adds the straight edge leading to it
    // and closeSubpath the other one. For inicio −90 and varredura 90, the outer arc goes from Qt
    // angle 90 to 0 and the inner one from 0 back to 90.
    path.arcTo(in, -(inicio + varredura), varredura);
    path.closeSubpath();
    return path;
}

}  // namespace

DonutChart::DonutChart(QWidget* parent) : ChartBase(parent) {
    setFixedSize(tamanho_, tamanho_);
}

void DonutChart::setTamanho(int tamanho) {
    tamanho_ = tamanho;
    setFixedSize(tamanho_, tamanho_);
}

void DonutChart::setDados(const std::vector<double>& valores, const std::vector<QColor>& cores) {
    std::vector<FatiaDonut> fatias;
    fatias.reserve(valores.size());
    for (size_t i = 0; i < valores.size(); ++i)
        fatias.push_back({QString(), valores[i], cores.empty() ? QColor() : cores[i % cores.size()]});
    setDados(std::move(fatias));
}

QString DonutChart::valoresEmTexto() const {
    if (!temDados_) return QString();
    QStringList itens;
    for (const FatiaDonut& f : fatias_)
        itens << (f.rotulo.isEmpty() ? fmtValor(f.valor) : f.rotulo + QLatin1Char(' ') + fmtValor(f.valor));
    return itens.join(QStringLiteral(", "));
}

void DonutChart::setDados(std::vector<FatiaDonut> fatias) {
    std::vector<double> novos;
    for (const FatiaDonut& f : fatias) novos.push_back(f.valor);
    // Judged by the arcs and not by the number of slices, so a list of zeros counts as no data and
    // is not animated.
    const bool novoTemDados = !arcosFatias(novos).empty();
    const bool animar = temDados_ && novoTemDados;
    if (animar) {
        std::vector<double> atuais;
        for (const FatiaDonut& f : fatias_) atuais.push_back(f.valor);
        // Starts from the blend at the current progress, so data arriving halfway through a
        // transition continues from what is on screen without a jump.
        de_ = interpolar(de_, atuais, progresso());
    } else {
        de_.clear();
    }
    fatias_ = std::move(fatias);
    temDados_ = novoTemDados;
    iniciarTransicao(animar);
}

void DonutChart::pintar(QPainter& p, const QSizeF& tamanho) const {
    std::vector<double> vals;
    for (const FatiaDonut& f : fatias_) vals.push_back(f.valor);
    const double t = progresso();
    if (t < 1) vals = interpolar(de_, vals, t);
    const std::vector<ArcoFatia> arcos = arcosFatias(vals);
    if (arcos.empty()) return;

    const QPointF centro(tamanho.width() / 2, tamanho.height() / 2);
    // 57 + 38 = 95, a ring 190 across that exactly fills the default square; these radii do not
    // follow tamanho.
    const double rExt = kRaioFuro + kEspessuraAnel;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // Neighbouring antialiased edges would let the background show through as a
    // hairline; each slice but the last runs a little under the next one (the
    // first also under the last), so the ring has no gaps.
    constexpr double kSobra = 1.0;
    const size_t n = arcos.size();
    for (size_t k = 0; k < n; ++k) {
        const ArcoFatia& a = arcos[k];
        double inicio = a.inicio, varredura = a.varredura;
        if (n > 1) {
            // With two equal slices, the first is drawn from −91 to 91 and the second from 90 to
            // 270, covering both overlaps of the first.
            if (k + 1 < n) varredura += kSobra;
            if (k == 0) {
                inicio -= kSobra;
                varredura += kSobra;
            }
        }
        // Slices without room have no arc, so the colour is found through a.indice and not through
        // k.
        const QColor& cor = fatias_[a.indice].cor;
        p.setBrush(cor.isValid() ? cor : Tema::atual().pal().muted);
        p.drawPath(pedacoAnel(centro, rExt, kRaioFuro, inicio, varredura));
    }
    p.restore();
}

}  // namespace portiva
