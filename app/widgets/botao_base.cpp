/*
 * Tracks hover and keyboard focus for painted buttons and repaints when either changes. An
 * application-wide event filter, in place by the time the first button exists, remembers whether
 * the last press was a key or a pointer; focusInEvent combines that with the focus reason to
 * decide on the ring. Subclasses read the results through sobre(), mostrarAnel() and veuDeEstado()
 * while painting.
 */
#include "widgets/botao_base.h"

#include "widgets/acessibilidade.h"
#include "widgets/estilo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace portiva {

namespace {

// Follows, for the whole application, whether the last press came from the keyboard.
class ModoEntrada : public QObject {
public:
    static ModoEntrada& instancia() {
        static auto* m = new ModoEntrada;
        return *m;
    }
    bool teclado = true;

protected:
    // Only watches: the base class returns false, so the event still goes on to its target. Mouse
    // moves and key releases leave the flag as it was.
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
                teclado = true;
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::TouchBegin:
            case QEvent::TabletPress:
                teclado = false;
                break;
            default:
                break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    ModoEntrada() : QObject(QCoreApplication::instance()) {
        if (auto* app = QCoreApplication::instance()) app->installEventFilter(this);
    }
};

}  // namespace

bool BotaoBase::entradaPeloTeclado() {
    return ModoEntrada::instancia().teclado;
}

BotaoBase::BotaoBase(QWidget* parent) : QAbstractButton(parent) {
    // Installs the filter now, so that presses made before the first focus change already count.
    ModoEntrada::instancia();
    setFocusPolicy(Qt::TabFocus);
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
    // Replaces the alpha of base instead of scaling it, so a translucent colour gives the same
    // veil as an opaque one. A press wins over hover.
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

void BotaoBase::keyPressEvent(QKeyEvent* e) {
    // Enter, like Space, activates the focused button (a menu item, a chip,
    // a tab), as every push button does in a dialog.
    const Qt::KeyboardModifiers outros = e->modifiers() & ~Qt::KeypadModifier;
    // Keypad Enter carries KeypadModifier, which is why that one is masked out; Shift+Enter still
    // goes to the base class. Holding the key clicks once, since repeats are accepted without a
    // click.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && outros == Qt::NoModifier) {
        if (!e->isAutoRepeat() && isEnabled()) click();
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void BotaoBase::focusInEvent(QFocusEvent* e) {
    const Qt::FocusReason r = e->reason();
    // Coming back to the window or from a popup keeps the ring as it was.
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
        focoTeclado_ = (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason) &&
                       entradaPeloTeclado();
    QAbstractButton::focusInEvent(e);
    update();
}

void BotaoBase::focusOutEvent(QFocusEvent* e) {
    // Must skip the same two reasons as focusInEvent: clearing the flag here would lose the ring
    // on the way back.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) focoTeclado_ = false;
    QAbstractButton::focusOutEvent(e);
    update();
}

void BotaoBase::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) update();
    QAbstractButton::changeEvent(e);
}

// The 2-pixel pen is centred on its path, so a 1-pixel inset keeps the stroke within r: for 0 to
// 40 the path runs from 1 to 39.
void anelDeFoco(QPainter& p, const QRectF& r, double raio, QColor cor) {
    cor.setAlphaF(1.0);
    p.setPen(QPen(cor, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), raio, raio);
}

}  // namespace portiva
