#pragma once

#include "core/rede.h"

namespace portiva::rede {

// The module's implementation, for the entry point and for programs that link
// it in.
Modulo* moduloDeRede();

}  // namespace portiva::rede
