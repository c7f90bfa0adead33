// Scaling the window definitions, given at 96 dots per inch, to the screen.
#pragma once

#include <windows.h>

#include "platform/forms/geometry.h"

namespace kvor::forms::win32 {

// The screen's dots per inch as the system reports them to this program (96 at 100 % text
// size, 144 at 150 %).
int ScreenDpi();

// The dots per inch of the screen that `window` is on, as Windows scales it for this program;
// 0 on Windows before 10 (1607), which knows one DPI for all screens.
int WindowDpi(HWND window);

// Returns `value` (a size, position or font height at 96 dpi) at `dpi`, rounded to the
// nearest pixel.
inline int Scaled(int value, int dpi) {
    return MulDiv(value, dpi, 96);
}

inline Rect Scaled(const Rect& rect, int dpi) {
    return {Scaled(rect.left, dpi), Scaled(rect.top, dpi), Scaled(rect.width, dpi),
            Scaled(rect.height, dpi)};
}

}  // namespace kvor::forms::win32
