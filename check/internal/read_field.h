// The lenient reading of the day, month, year and region fields of a citizen number.
#pragma once

#include <cstdint>
#include <string_view>

namespace kvor::internal {

// Reads a field of up to three bytes as an integer, leniently: leading blanks are skipped, a
// "-" or "+" may follow; without a sign, "$", "x", "X" or "0x" start a hexadecimal number. A
// NUL byte ends the field. Reading stops at the first byte that is not a digit of the base, and
// the value read so far is then returned without its sign. A field with no digit gives 0.
// Never fails: the result lies in -99..999.
std::int32_t ReadField(std::string_view field) noexcept;

}  // namespace kvor::internal
