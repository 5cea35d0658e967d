#pragma once

#include <optional>

namespace portiva::movimento {

// How long the overlays move: sheets slide up while the scrim fades in, the
// drawer slides in from the side, dialogs fade in from slightly smaller.
// Every movement can be reversed midway (closing while still opening).
inline constexpr int kFolhaMs = 200;
inline constexpr int kGavetaMs = 200;
inline constexpr int kDialogoMs = 150;

// True when nothing should move: the system asks for reduced motion
// (Windows' "Show animations" off; the desktop's animation switch on Linux,
// read through the settings portal) or PORTIVA_MOVIMENTO=0 is set (the tests
// run so). PORTIVA_MOVIMENTO=1 turns motion on whatever the system says.
bool reduzido();

// For tests: overrides the environment and the system (nullopt: back to them).
void forcarReduzido(std::optional<bool> reduzido);

}  // namespace portiva::movimento
