// Whether a 13-byte text is all digits, the usual case, without a test per byte.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kvor::internal {

// Tested eight bytes at a time (bytes 0..7 and 5..12): after xor with "0" a digit byte is 0..9,
// and adding 0x76 to its low seven bits sets the top bit exactly when it is 10 or more, without
// a carry into the next byte. `text` must have 13 bytes.
inline bool AllThirteenDigits(std::string_view text) noexcept {
    constexpr std::uint64_t kZeros = 0x3030303030303030;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    constexpr std::uint64_t kTop = 0x8080808080808080;
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, text.data(), 8);
    std::memcpy(&high, text.data() + 5, 8);
    const auto non_digits = [](std::uint64_t word) {
        const std::uint64_t t = word ^ kZeros;
        return (t | ((t & kLow7) + 0x7676767676767676)) & kTop;
    };
    return (non_digits(low) | non_digits(high)) == 0;
}

}  // namespace kvor::internal
