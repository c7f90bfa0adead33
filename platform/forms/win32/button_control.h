// The Win32 side of a TButton: a standard BUTTON control; and MakeButton.
#pragma once

#include <windows.h>

namespace kvor::forms::win32 {

class FormWindow;
struct ControlWindow;

// Makes the BUTTON window of `control` in `window` with its caption; the default button
// becomes the window's (FormWindow::SetDefaultButton), and its presses reach TButton::Click
// through the form's WM_COMMAND.
HWND MakeButton(FormWindow& window, ControlWindow& control);

}  // namespace kvor::forms::win32
