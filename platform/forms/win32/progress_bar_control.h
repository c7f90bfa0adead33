// The Win32 side of a TProgressBar: the common controls' progress bar (PROGRESS_CLASS); and
// MakeProgressBar.
#pragma once

#include <windows.h>

namespace kvor::forms::win32 {

class FormWindow;
struct ControlWindow;

// Makes the progress bar window of `control` in `window`, from 0 to the definition's max, at
// the control's position. Throws Win32Error.
HWND MakeProgressBar(FormWindow& window, ControlWindow& control);

void ShowPosition(ControlWindow& control, int position);

}  // namespace kvor::forms::win32
