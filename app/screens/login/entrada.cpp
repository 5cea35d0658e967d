/*
 * A line edit with fixed light-on-dark colours that paints its own hint whenever it holds no text,
 * so that the hint can have a font of its own.
 */
#include "screens/login/entrada.h"

#include "screens/login/login_comum.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"
#include "widgets/tema_aplicacao.h"

#include <QPainter>

namespace portiva::login {

Entrada::Entrada(QWidget* parent) : QLineEdit(parent) {
    campoSemPainel(this);
    setFont(AppText::fonte(tipo::subtitulo));
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette p = palette();
    p.setColor(QPalette::Text, Qt::white);
    // Must follow the line above, which sets the text colour for every state, the disabled one
    // included.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgba(cores::loginTextoInativo));
    p.setColor(QPalette::Highlight, comOpacidade(cores::amber, 0.45));
    p.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(p);
    setMinimumHeight(48);
}

void Entrada::setDica(const QString& dica) {
    dica_ = dica;
    setAccessibleDescription(dica);  // the hint is painted below, not by QLineEdit
    update();
}

void Entrada::paintEvent(QPaintEvent* e) {
    // The base class paints first; its drawing could otherwise cover the hint.
    QLineEdit::paintEvent(e);
    if (!text().isEmpty() || dica_.isEmpty()) return;
    QPainter p(this);
    p.setFont(AppText::fonte(tipo::corpo));
    p.setPen(cor(cores::loginDica));
    // A 200-pixel input without text margins leaves 196 for the hint, and a longer hint ends in an
    // ellipsis.
    const QRect area = rect().marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(dica_, Qt::ElideRight, area.width()));
}

}  // namespace portiva::login
