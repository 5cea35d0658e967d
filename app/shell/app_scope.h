#pragma once

#include "core/app_state.h"

#include <QWidget>

#include <utility>

namespace portiva {

// Ambient access to the one AppController from any view under the root.
// The root registers the controller on itself; a view finds it up its
// parent chain. Constructors that can take `AppController&` should: it is
// explicit and works before the view has a parent.
class AppScope {
public:
    // Makes `controller` the one found under `raiz`.
    static void definir(QWidget* raiz, AppController* controller);

    // The controller above `view`, or nullptr when the view is not under a root.
    static AppController* maybeOf(const QWidget* view);

    // The controller above `view` without subscribing (for actions and loaders).
    // The view must be under a root.
    static AppController& read(const QWidget* view);

    // The controller, and `aoMudar` runs on every change notification while
    // `view` lives.
    template <typename F>
    static AppController& of(QWidget* view, F&& aoMudar) {
        AppController& c = read(view);
        QObject::connect(&c, &AppController::changed, view, std::forward<F>(aoMudar));
        return c;
    }
};

}  // namespace portiva
