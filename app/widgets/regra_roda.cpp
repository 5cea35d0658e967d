/*
 * Keeps the wheel from changing combo boxes and spin boxes that lack the focus, and turns wheel
 * movement into sideways scrolling. A filter on the application sees each event before its
 * receiver does; a wheel event over an unfocused control is swallowed there and a copy sent to the
 * widget that should scroll instead.
 */
#include "widgets/regra_roda.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace portiva {

namespace {

// Climbs from an inner part, such as a spin box's line edit, to the control itself. It stops at a
// window, so the popup list of a combo box does not count as the combo box and scrolls normally.
QWidget* controleDe(QObject* o) {
    for (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) return w;
    return nullptr;
}

class FiltroRoda : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Polish) {
            // The wheel never brings the focus to one of these (Qt's WheelFocus would).
            if (auto* w = qobject_cast<QWidget*>(o);
                w && (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) &&
                w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (e->type() != QEvent::Wheel) return false;
        QWidget* controle = controleDe(o);
        if (!controle || controle->hasFocus() || controle->isAncestorOf(QApplication::focusWidget())) return false;
        // Not focused: the wheel goes to the scroll area around the control, as
        // if the control were not there (a sent event does not propagate by itself).
        QWidget* pai = controle->parentWidget();
        // Looks for the viewport of an enclosing scroll area; when there is none, the climb ends
        // at the window, which then gets the copy.
        while (pai && !pai->isWindow()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(pai->parentWidget());
            if (area && area->viewport() == pai) break;
            pai = pai->parentWidget();
        }
        if (!pai) return true;
        auto* roda = static_cast<QWheelEvent*>(e);
        const QPointF local = pai->mapFromGlobal(roda->globalPosition());
        QWheelEvent copia(local, roda->globalPosition(), roda->pixelDelta(), roda->angleDelta(), roda->buttons(),
                          roda->modifiers(), roda->phase(), roda->inverted(), roda->source(), roda->pointingDevice());
        QCoreApplication::sendEvent(pai, &copia);
        return true;
    }
};

}  // namespace

bool controleDeRoda(const QWidget* w) {
    return controleDe(const_cast<QWidget*>(w)) != nullptr;
}

void instalarRegraDaRoda() {
    static bool feito = false;
    // Without an application `feito` stays false, so a later call can still install the filter.
    if (feito || !qApp) return;
    feito = true;
    qApp->installEventFilter(new FiltroRoda(qApp));
}

bool rodaDeLado(QScrollBar* barra, const QWheelEvent* e) {
    if (barra->maximum() <= 0) return false;
    const QPoint px = e->pixelDelta(), graus = e->angleDelta();
    // Pixel deltas are used as they are. A wheel notch is 120: with a singleStep of 20 it gives
    // 120 * 20 * 3 / 120 = 60. Dividing last keeps fine turns alive: 15 gives 7, where 15 / 120
    // would already be 0.
    const int passo = !px.isNull() ? (px.x() ? px.x() : px.y())
                                   : (graus.x() ? graus.x() : graus.y()) * barra->singleStep() * 3 / 120;
    barra->setValue(barra->value() - passo);
    return true;
}

}  // namespace portiva
