// Text between UTF-8, in which the commands hold names and messages, and UTF-16, in which
// Windows gives and takes them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvor {

// Returns `text` in UTF-8. A lone surrogate, which Windows allows in a file name, is encoded as
// if it were a character (as WTF-8 does), so that Utf8ToUtf16 gives back the very same name.
std::string Utf16ToUtf8(std::u16string_view text);

// Returns `text` in UTF-16, lone surrogates encoded as Utf16ToUtf8 does them included; each
// byte that starts no UTF-8 sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

// Returns `text` with every byte sequence that is not UTF-8, a lone surrogate's included, as
// U+FFFD: for output that others read as UTF-8.
std::string ValidUtf8(std::string_view text);

}  // namespace kvor
