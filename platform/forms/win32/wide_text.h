// The window definitions' UTF-8 texts as Windows' wide texts, and the texts of a window's
// controls as the window passes them: UTF-8 in a "unicode" window, 8-bit text of the ANSI code
// page in any other.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace kvor::forms::win32 {

// Returns `utf8` as UTF-16; a byte sequence that is not UTF-8 becomes U+FFFD.
std::wstring Widen(std::string_view utf8);
// Returns `wide` as UTF-8; a lone surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view wide);

// The text of `window` (UTF-8 when `unicode`, else 8-bit), and setting it.
std::string ControlText(HWND window, bool unicode);
void SetControlText(HWND window, std::string_view text, bool unicode);

}  // namespace kvor::forms::win32
