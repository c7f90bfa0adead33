// The program's own window classes.
#pragma once

#include <windows.h>

namespace kvor::forms::win32 {

// Registers the window class `name` with `procedure`, the arrow cursor, no icon (so that a
// frame shows none) and no background brush (each window paints its own), unless it is
// registered already. Throws Win32Error when Windows refuses it.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure);

}  // namespace kvor::forms::win32
