// Texts pass between the windows and the logic as 8-bit text, one byte per character, except
// in a "unicode" window, whose texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace kvor::forms::qt {

// Returns one byte per character of `text`: the character's code when it is below 256,
// "?" otherwise (also for a character outside the Basic Multilingual Plane).
std::string ToAnsi(const QString& text);

// Returns each byte of `bytes` as the character of the same code.
QString FromAnsi(std::string_view bytes);

// A window's texts: UTF-8 in a window whose definition is "unicode", 8-bit text otherwise.
std::string ToWindowText(const QString& text, bool unicode);
QString FromWindowText(std::string_view bytes, bool unicode);

}  // namespace kvor::forms::qt
