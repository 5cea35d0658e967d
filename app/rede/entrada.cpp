// The entry point the app looks up when it loads the module.
#include "rede/rede_impl.h"

#include <QtGlobal>

// No exception crosses the library boundary: without a module every request
// fails as "sem conexão", which is what the loader does with a null answer.
extern "C" Q_DECL_EXPORT portiva::rede::Modulo* portiva_rede_modulo() noexcept {
    try {
        return portiva::rede::moduloDeRede();
    } catch (...) {
        return nullptr;
    }
}
