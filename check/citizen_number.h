// Validation of a 13-digit citizen number laid out as DDMMYYYRRBBBK.
#pragma once

#include <cstdint>
#include <string_view>

#include "check/internal/fast_paths.h"
#include "check/internal/read_field.h"

namespace kvor {

// Returns whether `text` is a well-formed citizen number: length 13, check digit, date of
// birth, year 1880..2200 and first region digit other than 6. The text is taken byte for byte
// as given (nothing trimmed); any byte may occur. Never fails and never reads past the text.
// Inline, as a batch check calls it once per line.
inline bool CheckCitizenNumber(std::string_view text) noexcept {
    return internal::CheckFast(text);
}

// The leap-year rule of the date check: the Gregorian rule, with 1900 also counted as leap.
bool CountsAsLeapYear(std::int32_t year) noexcept;

// The lenient integer conversion by which the rules read the day, month, year and region
// fields (one to three bytes): blanks, a sign or a hexadecimal prefix are taken, and reading
// stops at the first other byte. Never fails; the result lies in -99..999.
inline std::int32_t ReadField(std::string_view field) noexcept {
    return internal::ReadField(field);
}

}  // namespace kvor
