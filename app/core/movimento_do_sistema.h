#pragma once

#include <optional>

namespace portiva {

// Whether the system asks for reduced motion: Windows' "Show animations" off,
// or the desktop's animation switch on Linux (read through the settings
// portal). Asked once, on the first call, without waiting: nullopt until the
// answer comes, and when the system gives none.
std::optional<bool> movimentoReduzidoDoSistema();

}  // namespace portiva
