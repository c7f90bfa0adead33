// The Win32 side of a TEdit: a standard EDIT control; and MakeEdit.
#pragma once

#include <windows.h>

namespace kvor::forms::win32 {

class FormWindow;
struct ControlWindow;

// Makes the EDIT window of the edit `control` in `window` with the definition's text, read-only
// state and colour, and gives the edit its field (TEdit::SetBackend).
HWND MakeEdit(FormWindow& window, ControlWindow& control);

}  // namespace kvor::forms::win32
