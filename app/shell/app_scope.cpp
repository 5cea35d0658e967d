/*
 * Stores the controller as a dynamic property on a root widget and finds it by climbing the
 * parents.
 */
#include "shell/app_scope.h"

#include "core/app_state.h"

#include <QPointer>
#include <QVariant>

#include <stdexcept>

namespace portiva {

namespace {
constexpr const char* kPropriedade = "_portiva_app_controller";
}

void AppScope::definir(QWidget* raiz, AppController* controller) {
    // The QPointer makes a destroyed controller read as null instead of dangling.
    raiz->setProperty(kPropriedade, QVariant::fromValue(QPointer<QObject>(controller)));
}

AppController* AppScope::maybeOf(const QWidget* view) {
    for (const QWidget* w = view; w; w = w->parentWidget()) {
        const QVariant v = w->property(kPropriedade);
        // The nearest registration ends the search, even if its controller is gone.
        if (v.isValid()) return qobject_cast<AppController*>(v.value<QPointer<QObject>>().data());
    }
    return nullptr;
}

AppController& AppScope::read(const QWidget* view) {
    AppController* c = maybeOf(view);
    if (!c) throw std::logic_error("AppScope: view is not under the root");
    return *c;
}

}  // namespace portiva
