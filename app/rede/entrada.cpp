// The entry point the app looks up when it loads the module.
#include "rede/rede_impl.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT portiva::rede::Modulo* portiva_rede_modulo() {
    return portiva::rede::moduloDeRede();
}
