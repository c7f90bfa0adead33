// The Win32 side of a TLabel: a standard STATIC control; and MakeLabel.
#pragma once

#include <windows.h>

namespace kvor::forms::win32 {

class FormWindow;
struct ControlWindow;

// Makes the STATIC window of the label `control` in `window` with its caption, alignment and
// background, sized to its text when autoSize is set.
HWND MakeLabel(FormWindow& window, ControlWindow& control);

}  // namespace kvor::forms::win32
