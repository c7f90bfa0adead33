// Validation of a 13-digit citizen number laid out as DDMMYYYRRBBBK.
#pragma once

#include <cstdint>
#include <string_view>

namespace kvor {

// Returns whether `text` is a well-formed citizen number: length 13, check digit, date of
// birth, year 1880..2200 and first region digit other than 6. The text is taken byte for byte
// as given (nothing trimmed); any byte may occur. Never fails and never reads past the text.
bool CheckCitizenNumber(std::string_view text) noexcept;

// The leap-year rule of the date check: the Gregorian rule, with 1900 also counted as leap.
bool CountsAsLeapYear(std::int32_t year) noexcept;

// Lenient integer conversion of a short field (up to three bytes): leading blanks, an optional
// sign, "$", "x", "X" or "0x" for hexadecimal, a NUL byte ends the field. Reading stops at the
// first byte that is not a digit; the value read so far is then returned without its sign.
// A field with no digit gives 0. Never fails.
std::int32_t ReadField(std::string_view field) noexcept;

}  // namespace kvor
