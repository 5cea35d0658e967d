// Linked into programs that carry the module in themselves (the tests): it is
// handed to the app's code before main, instead of being loaded from a file.
#include "rede/rede_impl.h"

namespace {
[[maybe_unused]] const bool registrado = (portiva::rede::registrarModulo(portiva::rede::moduloDeRede()), true);
}  // namespace
