// The digit test on 64-bit words, one byte per lane: whether a 13-byte text is all digits (the
// usual case) without a test per byte, and which lanes of a word are not digits.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kvor::internal {

inline constexpr std::uint64_t kAsciiZeros = 0x3030303030303030;

// The top bit of each byte lane that is not "0" to "9". After xor with "0", a digit byte is
// 0..9; adding 0x76 to its low seven bits sets the top bit exactly when it is 10 or more, and
// cannot carry into the next lane.
constexpr std::uint64_t NonDigitLanes(std::uint64_t word) noexcept {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    constexpr std::uint64_t kTop = 0x8080808080808080;
    const std::uint64_t t = word ^ kAsciiZeros;
    return (t | ((t & kLow7) + 0x7676767676767676)) & kTop;
}

// Tested eight bytes at a time (bytes 0..7 and 5..12). `text` must have 13 bytes.
inline bool AllThirteenDigits(std::string_view text) noexcept {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, text.data(), 8);
    std::memcpy(&high, text.data() + 5, 8);
    return (NonDigitLanes(low) | NonDigitLanes(high)) == 0;
}

}  // namespace kvor::internal
