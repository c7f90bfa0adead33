// One child window of a form in plain Win32, and what it is drawn with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/forms/control.h"
#include "platform/forms/geometry.h"
#include "platform/forms/win32/handles.h"

namespace kvor::forms::win32 {

struct ControlWindow {
    TControl* control = nullptr;
    HWND window = nullptr;  // none for a picture, which the form draws as its background
    Rect area;              // in client pixels, scaled
    UniqueFont font;        // none: the form's font
    COLORREF text_colour = 0;
    std::optional<COLORREF> back_colour;  // none: transparent (a label)
    UniqueBrush back_brush;
    WNDPROC original_procedure = nullptr;  // the control class's own, which keys pass on to
};

// Returns `lines` each ended by CR LF as a multi-line EDIT wants them, none after the last.
std::string EditLines(const std::vector<std::string>& lines);

}  // namespace kvor::forms::win32
