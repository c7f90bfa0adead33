// Valid citizen numbers made from their fields, for the statistics' tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/random_numbers.h"

namespace kvor::test_support {

struct NumberFields {
    int day, month, year, region, serial;
};

// The 13 digits of a number with these fields and its check digit.
inline std::string MakeNumberText(const NumberFields& fields) {
    const int year3 = fields.year % 1000;
    const std::string text = [&] {
        std::string t;
        const auto put = [&t](int value, int width) {
            std::string part = std::to_string(value);
            t += std::string(static_cast<std::size_t>(width) - part.size(), '0') + part;
        };
        put(fields.day, 2);
        put(fields.month, 2);
        put(year3, 3);
        put(fields.region, 2);
        put(fields.serial, 3);
        return t;
    }();
    constexpr std::array<int, 12> kWeights = {7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        sum += (text[i] - '0') * kWeights[i];
    }
    const int remainder = sum % 11;
    return text + static_cast<char>('0' + (remainder <= 1 ? 0 : 11 - remainder));
}

inline std::uint64_t MakeNumber(const NumberFields& fields) {
    return std::stoull(MakeNumberText(fields));
}

inline bool IsLeapForTheCheck(int year) {
    return year == 1900 || (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
}

inline int DaysIn(int month, int year) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapForTheCheck(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Fields of `count` valid numbers spread over every year, day (00 too), region and serial that
// the check takes; the same on every run.
inline std::vector<NumberFields> RandomValidFields(std::size_t count) {
    RandomNumbers random;
    std::vector<NumberFields> numbers;
    numbers.reserve(count);
    while (numbers.size() < count) {
        NumberFields fields{};
        fields.year = 1880 + static_cast<int>(random(321));
        fields.month = 1 + static_cast<int>(random(12));
        fields.day = static_cast<int>(
            random(static_cast<std::uint32_t>(DaysIn(fields.month, fields.year) + 1)));
        fields.region = static_cast<int>(random(100));
        fields.serial = static_cast<int>(random(1000));
        if (fields.region / 10 != 6) {
            numbers.push_back(fields);
        }
    }
    return numbers;
}

}  // namespace kvor::test_support
