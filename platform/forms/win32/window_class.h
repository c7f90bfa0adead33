// The program's own window classes, and the program's icon on its windows.
#pragma once

#include <windows.h>

namespace kvor::forms::win32 {

// Registers the window class `name` with `procedure`, the arrow cursor, the program's icon
// (when the executable has one) and no background brush (each window paints its own),
// unless it is registered already. Throws Win32Error when Windows refuses it.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure);

// Gives `window` the program's icon in the large and the small size (WM_SETICON): a window
// with a dialog frame shows only an icon set this way in its title bar, and the task bar and
// Alt+Tab take the large one. Does nothing when the executable has no icon.
void ShowProgramIcon(HWND window);

}  // namespace kvor::forms::win32
