// The window definitions' UTF-8 texts as Windows' wide texts.
#pragma once

#include <string>
#include <string_view>

namespace kvor::forms::win32 {

// Returns `utf8` as UTF-16; a byte sequence that is not UTF-8 becomes U+FFFD.
std::wstring Widen(std::string_view utf8);

}  // namespace kvor::forms::win32
