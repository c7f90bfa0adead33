// Reading 13 digits as a number a word at a time: nearly every entry of a list is one.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "lists/text_rules.h"

namespace kvor::lists {

// The value of a text of digits only.
constexpr std::uint64_t DigitsValue(std::string_view digits) noexcept {
    std::uint64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// The value of eight digits loaded as one little-endian word, each byte already less '0':
// neighbouring digits joined into pairs, the pairs into fours, the fours into eight.
constexpr std::uint64_t EightDigitsValue(std::uint64_t digits) noexcept {
    digits = (digits * 10 + (digits >> 8)) & 0x00FF'00FF'00FF'00FF;
    digits = (digits * 100 + (digits >> 16)) & 0x0000'FFFF'0000'FFFF;
    return (digits * 10000 + (digits >> 32)) & 0xFFFF'FFFF;
}

// Whether the 13 bytes at `text` are all digits, with their value in `value` when they are.
// A word at a time tells and reads them in a few steps instead of 13 rounds.
inline bool ThirteenDigits(const char* text, std::uint64_t& value) noexcept {
    if constexpr (std::endian::native != std::endian::little) {
        const std::string_view digits(text, 13);
        if (!AllDigits(digits)) {
            return false;
        }
        value = DigitsValue(digits);
        return true;
    } else {
        std::uint64_t head;
        std::uint64_t tail;  // bytes 5 to 12: the first three overlap `head`
        std::memcpy(&head, text, 8);
        std::memcpy(&tail, text + 5, 8);
        constexpr std::uint64_t kZeros = 0x3030'3030'3030'3030;
        constexpr std::uint64_t kHighBits = 0x8080'8080'8080'8080;
        // A byte below '0' borrows into its high bit; one above '9' carries into it.
        const auto not_digits = [&](std::uint64_t word) {
            return ((word - kZeros) | (word + 0x4646'4646'4646'4646)) & kHighBits;
        };
        if ((not_digits(head) | not_digits(tail)) != 0) {
            return false;
        }
        value = EightDigitsValue(head - kZeros) * 100'000 +
                EightDigitsValue((tail - kZeros) & 0xFFFF'FFFF'FF00'0000);
        return true;
    }
}

// Spells `value` (below 10^8) as its eight digits, leading zeros included, at `out`: split in
// halves of four digits, each of those in halves of two, each of those in single digits, one
// lane of a word for each, every split a multiplication and a shift for all lanes at once.
inline void PutEightDigits(std::uint32_t value, char* out) noexcept {
    std::uint64_t lanes = (value / 10000) | (std::uint64_t{value % 10000} << 32);
    // Below 10000, n * 10486 >> 20 is n / 100; below 179, n * 103 >> 10 is n / 10.
    const std::uint64_t hundreds = ((lanes * 10486) >> 20) & 0x0000'007F'0000'007Full;
    lanes = hundreds | ((lanes - hundreds * 100) << 16);
    const std::uint64_t tens = ((lanes * 103) >> 10) & 0x000F'000F'000F'000Full;
    lanes = tens | ((lanes - tens * 10) << 8);
    lanes += 0x3030'3030'3030'3030ull;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &lanes, 8);
    } else {
        for (int i = 0; i < 8; ++i) {
            out[i] = static_cast<char>(lanes >> (8 * i));
        }
    }
}

// Spells `value` (below 10^13) as its 13 digits, leading zeros included, at `out`.
inline void PutThirteenDigits(std::uint64_t value, char* out) noexcept {
    char head[8];
    PutEightDigits(static_cast<std::uint32_t>(value / 100'000'000), head);
    std::memcpy(out, head + 3, 5);
    PutEightDigits(static_cast<std::uint32_t>(value % 100'000'000), out + 5);
}

}  // namespace kvor::lists
