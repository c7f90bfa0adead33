// The checksum of a citizen number: bytes 1 to 12 weighted 7 6 5 4 3 2 7 6 5 4 3 2, and the
// check value that their weighted sum calls for in byte 13.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "check/internal/number_rules.h"

namespace kvor::internal {

inline constexpr std::array<unsigned, kCheckDigitAt> kWeights = {7, 6, 5, 4, 3, 2,
                                                                 7, 6, 5, 4, 3, 2};

// A digit counts its value in the checksum; every other byte (letter, blank, sign) counts 0.
constexpr unsigned DigitValue(char c) noexcept {
    return IsDecimal(c) ? static_cast<unsigned>(c - '0') : 0;
}

// The weighted sum over the first 12 bytes of `text`, which must have at least 12.
constexpr unsigned WeightedSum(std::string_view text) noexcept {
    unsigned sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        sum += DigitValue(text[i]) * kWeights[i];
    }
    return sum;
}

// WeightedSum for 12 bytes known to be digits, with no test per byte.
constexpr unsigned WeightedSumOfDigits(std::string_view text) noexcept {
    unsigned sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        sum += static_cast<unsigned>(text[i] - '0') * kWeights[i];
    }
    return sum;
}

// The value byte 13 must have: 0 when the sum leaves a remainder of 0 or 1 divided by 11,
// otherwise 11 minus the remainder. Never 10, so a digit always stands for it.
constexpr unsigned CheckValueOf(unsigned weighted_sum) noexcept {
    const unsigned remainder = weighted_sum % 11;
    return remainder <= 1 ? 0 : 11 - remainder;
}

// Whether byte 13 of `text`, which must have 13 bytes, holds the check value.
constexpr bool CheckDigitMatches(std::string_view text) noexcept {
    return DigitValue(text[kCheckDigitAt]) == CheckValueOf(WeightedSum(text));
}

// The first 12 bytes of `text` followed by the check digit they call for: a valid number when
// the date, year and region are right.
inline std::string WithCheckDigit(std::string_view text) {
    std::string number(text.substr(0, kCheckDigitAt));
    number += static_cast<char>('0' + CheckValueOf(WeightedSum(number)));
    return number;
}

}  // namespace kvor::internal
