// The Win32 windows behind the layer's forms and controls, for the Win32 backend's own tests;
// not part of the layer's API.
#pragma once

#include <string>

#include <windows.h>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/win32/form_window.h"

namespace kvor::forms::win32 {

// The window that the Win32 backend made for `form`.
FormWindow& WindowOf(const TForm& form);
HWND HandleOf(const TForm& form);
// The child window of `control`, or nullptr (a picture has none: the form draws it).
HWND HandleOf(const TControl& control);
// The name that the backend gave `control` for screen readers; empty: Windows' own.
std::wstring AccessibleNameOf(const TControl& control);

}  // namespace kvor::forms::win32
