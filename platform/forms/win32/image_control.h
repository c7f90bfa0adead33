// The Win32 side of a TImage: the form draws it; and MakeImage.
#pragma once

#include <windows.h>

namespace kvor::forms::win32 {

class FormWindow;
struct ControlWindow;

// A picture has no window of its own: the form paints it into its background (form_background),
// which transparent labels show around their letters. Returns nullptr.
HWND MakeImage(FormWindow& window, ControlWindow& control);

}  // namespace kvor::forms::win32
