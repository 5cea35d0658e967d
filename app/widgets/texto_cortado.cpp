/*
 * Keeps the full text and works out the shortened form from the current width whenever it is
 * needed, so a resize leaves no stale cut behind. The accessible name carries the full text even
 * when the painted one is cut.
 */
#include "widgets/texto_cortado.h"

#include "widgets/estilo.h"
#include "widgets/tema.h"

#include <QPainter>

namespace portiva {

TextoCortado::TextoCortado(const QString& texto, const QFont& fonte, CorTema cor, QWidget* parent)
    : QWidget(parent), texto_(texto), fonte_(fonte), cor_(std::move(cor)) {
    setFont(fonte_);
    // Ignored makes layouts disregard the width of sizeHint, so a long text cannot widen its
    // container.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setAccessibleName(texto_);
    repintarComTema(this);
}

void TextoCortado::setTexto(const QString& texto) {
    if (texto == texto_) return;
    texto_ = texto;
    setAccessibleName(texto_);
    // A tooltip set for the previous text would no longer match.
    setToolTip(QString());
    updateGeometry();
    update();
}

QString TextoCortado::textoVisivel() const {
    return QFontMetrics(fonte_).elidedText(texto_, Qt::ElideRight, width());
}

QSize TextoCortado::sizeHint() const {
    const QFontMetrics fm(fonte_);
    // The extra pixel leaves room for rounding, so text given its hinted width is not elided.
    return {fm.horizontalAdvance(texto_) + 1, fm.height()};
}

QSize TextoCortado::minimumSizeHint() const {
    return {0, QFontMetrics(fonte_).height()};
}

void TextoCortado::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(fonte_);
    p.setPen(cor_(Tema::atual().pal()));
    const QString visivel = textoVisivel();
    p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, visivel);
}

}  // namespace portiva
