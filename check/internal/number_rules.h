// The rules of a citizen number that more than one way of checking it needs: its length, the
// century of the year, the range of years, the leap-year rule and the length of the months.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvor::internal {

inline constexpr std::size_t kNumberLength = 13;
inline constexpr std::int32_t kFirstYear = 1880;
inline constexpr std::int32_t kLastYear = 2200;

constexpr bool IsDecimal(char c) noexcept {
    return static_cast<unsigned char>(c) - unsigned{'0'} < 10;
}

// The three digits of the year name 2000..2499 when below 500, and 1500..1999 otherwise.
constexpr std::int32_t FullYear(std::int32_t year3) noexcept {
    return year3 + (year3 < 500 ? 2000 : 1000);
}

constexpr bool YearInRange(std::int32_t full_year) noexcept {
    return full_year >= kFirstYear && full_year <= kLastYear;
}

// The Gregorian rule, with 1900 counted as leap as well. Remainders are those of signed
// division, so negative years follow the same rule.
constexpr bool LeapYear(std::int32_t year) noexcept {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 || year == 1900;
}

// The last day of months 1..12 (February outside leap years); -1 where there is no month.
inline constexpr std::array<std::int8_t, 13> kDaysInMonth = {-1, 31, 28, 31, 30, 31, 30,
                                                             31, 31, 30, 31, 30, 31};

}  // namespace kvor::internal
