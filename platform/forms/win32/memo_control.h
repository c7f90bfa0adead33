// The Win32 side of a TMemo: a standard multi-line EDIT control; and MakeMemo.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace kvor::forms::win32 {

class FormWindow;
struct ControlWindow;

// Makes the multi-line EDIT window of the memo `control` in `window` with its lines, wrapping,
// scroll bars and colour. Throws DefinitionError for lines that don't open.
HWND MakeMemo(FormWindow& window, ControlWindow& control);

// Shows `lines` (UTF-8 in a "unicode" window, else 8-bit) from the top.
void ShowLines(FormWindow& window, ControlWindow& control, const std::vector<std::string>& lines);

// Returns `lines` each ended by CR LF as a multi-line EDIT wants them, none after the last.
std::string EditLines(const std::vector<std::string>& lines);

}  // namespace kvor::forms::win32
