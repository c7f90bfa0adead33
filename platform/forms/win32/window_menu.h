// The window menu (system menu) of a window with a fixed dialog frame.
#pragma once

#include <windows.h>

namespace kvor::forms::win32 {

// Leaves Move and Close as the only commands of `window`'s window menu, with one separator
// between them: whatever else the system puts there (Restore, Size, Minimize, Maximize...)
// is removed.
void KeepMoveAndClose(HWND window);

}  // namespace kvor::forms::win32
