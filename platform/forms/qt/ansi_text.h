// Texts pass between the windows and the logic as 8-bit text: one byte per character.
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

}  // namespace kvor::forms::qt
