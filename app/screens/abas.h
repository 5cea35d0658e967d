#pragma once

#include "shell/app_shell.h"

namespace portiva {

// The shell's real pages (stand-ins where a page is not built yet).
AppShell::Fabricas fabricasPadrao();

}  // namespace portiva
