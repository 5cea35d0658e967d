#include "widgets/botao_base.h"

#include "widgets/acessibilidade.h"
#include "widgets/estilo.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

namespace portiva {

BotaoBase::BotaoBase(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    repintarComTema(this);
}

void BotaoBase::tornarInerte(QAccessible::Role papel) {
    definirPapel(this, papel);
    setFocusPolicy(Qt::NoFocus);
    unsetCursor();
    setAttribute(Qt::WA_Hover, false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor BotaoBase::veuDeEstado(QColor base, double sobreposto, double pressionado) const {
    if (!isEnabled() || !(isDown() || sobre_)) return Qt::transparent;
    base.setAlphaF(isDown() ? pressionado : sobreposto);
    return base;
}

void BotaoBase::enterEvent(QEnterEvent* e) {
    sobre_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void BotaoBase::leaveEvent(QEvent* e) {
    sobre_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void BotaoBase::focusInEvent(QFocusEvent* e) {
    const Qt::FocusReason r = e->reason();
    focoTeclado_ = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(e);
    update();
}

void BotaoBase::focusOutEvent(QFocusEvent* e) {
    focoTeclado_ = false;
    QAbstractButton::focusOutEvent(e);
    update();
}

void BotaoBase::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) update();
    QAbstractButton::changeEvent(e);
}

void anelDeFoco(QPainter& p, const QRectF& r, double raio, QColor cor) {
    cor.setAlphaF(0.8);
    p.setPen(QPen(cor, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), raio, raio);
}

}  // namespace portiva
