// The Win32 side of a TLabel: a standard STATIC control; and MakeLabel.
#pragma once

#include <string>

#include <windows.h>

#include "platform/forms/form_definition.h"

namespace kvor::forms::win32 {

class FormWindow;
struct ControlWindow;

// Makes the STATIC window of the label `control` in `window` with its caption, alignment and
// background, sized to its text when autoSize is set.
HWND MakeLabel(FormWindow& window, ControlWindow& control);

// Whether the label's "&" marks a mnemonic, which gives its focus control the focus (Alt and
// the letter); as Qt does it, only a label with a focus control has one, and any other shows
// its "&" as written.
bool ShowsMnemonic(const ControlDefinition& label);

// Shows `caption` (UTF-8 in a "unicode" window, else 8-bit), sized to it when autoSize is set.
void ShowLabel(FormWindow& window, ControlWindow& control, const std::string& caption);

}  // namespace kvor::forms::win32
