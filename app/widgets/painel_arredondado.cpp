/*
 * Paints rounded panels, either as a widget that fills itself or through a function that a widget
 * calls from its own paint event. Both read the theme's palette at each paint.
 */
#include "widgets/painel_arredondado.h"

#include "widgets/estilo.h"
#include "widgets/tema.h"

#include <QCoroSignal>
#include <QPainter>
#include <QPainterPath>

namespace portiva {

// ---------------------------------------------------------------- PainelArredondado

PainelArredondado::PainelArredondado(QWidget* parent, CorTema cor, double raio, bool soTopo)
    : QWidget(parent), cor_(std::move(cor)), raio_(raio), soTopo_(soTopo) {
    repintarComTema(this);
}

void PainelArredondado::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath forma;
    if (soTopo_) {
        // Round the top corners only: a taller rounded shape cut at the bottom edge.
        QPainterPath corte;
        corte.addRect(r);
        // With radius 24 a 100 px high panel becomes a 124 px shape, whose lower curves start at
        // 100 and are cut away whole.
        forma.addRoundedRect(r.adjusted(0, 0, 0, raio_), raio_, raio_);
        forma = forma.intersected(corte);
    } else {
        forma.addRoundedRect(r, raio_, raio_);
    }
    p.fillPath(forma, cor_(Tema::atual().pal()));
}

void pintarPainelContornado(QWidget* w, const QColor& fundo, double raio) {
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Tema::atual().pal().border, 1));
    p.setBrush(fundo);
    // A pen is centred on its path, so the half pixel inset keeps the 1 px line inside the widget.
    p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), raio, raio);
}

}  // namespace portiva
