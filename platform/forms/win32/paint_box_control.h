// The Win32 side of a TPaintBox: a child window of its own class that draws the control's
// picture (drawing.h) with GDI at the form's DPI; and MakePaintBox.
#pragma once

#include <string>

#include <windows.h>

#include "platform/forms/drawing.h"

namespace kvor::forms::win32 {

class FormWindow;
struct ControlWindow;

// Makes the paint box window of `control` in `window`; it draws the control's picture
// whenever it is painted, on the definition's background colour or else the form's.
HWND MakePaintBox(FormWindow& window, ControlWindow& control);

// Draws `picture` into `dc` over `area` filled with `background`: its 96-dpi pixels scaled to
// `dpi`, its texts in `font_family`.
void DrawPicture(HDC dc, const RECT& area, COLORREF background, const Drawing& picture, int dpi,
                 const std::string& font_family);

}  // namespace kvor::forms::win32
