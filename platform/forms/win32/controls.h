// The child windows of a form's controls in plain Win32, and what they are drawn with. Each kind
// of control has its file, `<kind>_control`, with its Make<Kind>; MakeControl gives every kind
// what they share.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <windows.h>

#include "platform/forms/backend.h"
#include "platform/forms/control.h"
#include "platform/forms/geometry.h"
#include "platform/forms/win32/handles.h"

namespace kvor::forms::win32 {

class FormWindow;

struct ControlWindow {
    TControl* control = nullptr;
    HWND window = nullptr;  // none for a picture, which the form draws as its background
    Rect area;              // in client pixels, scaled
    int list_height = 0;    // a drop-down list's, below its field: in its window, not in area
    UniqueFont font;        // none: the form's font
    COLORREF text_colour = 0;
    std::optional<COLORREF> back_colour;  // none: transparent (a label)
    UniqueBrush back_brush;
    WNDPROC original_procedure = nullptr;  // the control class's own, which keys pass on to
    std::wstring accessible_name;          // as given to screen readers; empty: Windows' own
};

// Makes the window of `control` (control.control and control.area set) in `window` through its
// kind's Make<Kind>, with its font and text colour; nothing for a picture.
void MakeControl(FormWindow& window, ControlWindow& control);

// Tells the control's window what the control shows now (ControlView): shown, enabled, and
// what its kind shows. Made for every control with a window.
std::unique_ptr<ControlView> MakeControlView(FormWindow& window, ControlWindow& control);

// After the form's DPI changed and the control was moved and given its font: what its kind
// measures or draws at the new DPI.
void FollowDpi(FormWindow& window, ControlWindow& control);

// Gives `control` the name that a screen reader calls it (accessible_name.h) and records it.
void SetAccessibleName(ControlWindow& control, std::wstring name);
// For an edit whose name follows its text: names it after its current text.
void NameAfterText(ControlWindow& control);

// For the Make<Kind> functions: makes a child window of `window_class` at control.area with
// the styles that every control has (child, visible as defined) and `style`, `ex_style` and
// `text` of its own; gives it its font, and control.back_colour's brush. Throws Win32Error.
HWND MakeControlWindow(FormWindow& window, ControlWindow& control, const wchar_t* window_class,
                       DWORD style, DWORD ex_style, const std::wstring& text);

}  // namespace kvor::forms::win32
