// The GDI objects that a window is drawn with, made from the window definitions.
#pragma once

#include <windows.h>

#include "platform/colour.h"
#include "platform/forms/form_definition.h"
#include "platform/forms/win32/handles.h"
#include "platform/forms/win32/picture_decoder.h"

namespace kvor::forms::win32 {

// Returns the Windows colour of `colour`; a system colour is read from the system now.
COLORREF ToColorRef(const Colour& colour);
COLORREF ToColorRef(Rgb colour);
Rgb ToRgb(COLORREF colour);

// Makes the font that `font` defines at `dpi`: the family by name and the height as the
// character height (the em size without internal leading, which a negative height asks for),
// scaled from 96 dpi. Throws Win32Error when GDI can't make it.
UniqueFont MakeFont(const FontDefinition& font, int dpi);

UniqueBrush MakeSolidBrush(COLORREF colour);

// Makes a bitmap that holds `picture` pixel for pixel, for drawing on the screen.
UniqueBitmap MakeBitmap(const RgbPicture& picture);

}  // namespace kvor::forms::win32
