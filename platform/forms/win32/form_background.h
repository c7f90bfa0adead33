// What a form shows behind its controls: its colour and its pictures, drawn as one bitmap.
#pragma once

#include <windows.h>

#include "platform/forms/form_definition.h"
#include "platform/forms/geometry.h"
#include "platform/forms/win32/handles.h"

namespace kvor::forms::win32 {

// The client area's background at the form's DPI, and a pattern brush of it with which a
// transparent control fills its own rectangle (brush origin at minus the control's position),
// so that it shows what lies behind it.
struct FormBackground {
    UniqueBitmap bitmap;
    UniqueBrush brush;
    Size size;  // of the bitmap, in device pixels
};

// Paints the background of `form` at `dpi`: `colour` everywhere, and each visible picture
// control's picture scaled from 96 dpi with smooth filtering (from its double-size picture
// above 96 dpi), the part that shows at 96 dpi stretched to the scaled edges (PlacePicture).
// Throws DefinitionError for a picture that is missing or doesn't decode.
FormBackground PaintFormBackground(const FormDefinition& form, int dpi, COLORREF colour);

// Copies `background` to `dc` from its top-left corner.
void DrawFormBackground(HDC dc, const FormBackground& background);

}  // namespace kvor::forms::win32
