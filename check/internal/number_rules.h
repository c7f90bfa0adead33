// The rules of a citizen number, each written here once: its layout and length, the century of
// the year, the range of years, the leap-year rule, the length of the months and the region
// digit that no region has. Every way of checking a number, and every answer that explains one,
// takes them from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvor::internal {

// DDMMYYYRRBBBK: where each field stands among the number's bytes.
struct Field {
    std::size_t at;
    std::size_t size;
};
inline constexpr Field kDayField{0, 2};
inline constexpr Field kMonthField{2, 2};
inline constexpr Field kYearField{4, 3};  // the year's last three digits
inline constexpr Field kRegionField{7, 2};
inline constexpr Field kSerialField{9, 3};
inline constexpr std::size_t kCheckDigitAt = 12;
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

// The full year's first digit for a year whose three digits begin with `first_digit`, "0".."9":
// the century follows from that digit alone.
constexpr char ThousandsOfYear(char first_digit) noexcept {
    return static_cast<char>('0' + FullYear((first_digit - '0') * 100) / 1000);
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

constexpr bool MonthExists(std::int32_t month) noexcept {
    return month >= 1 && month <= 12;
}

// The last day of month 1..12 in a leap year or another.
constexpr std::int32_t LastDayOfMonth(std::int32_t month, bool leap) noexcept {
    return month == 2 && leap ? 29 : kDaysInMonth[static_cast<std::size_t>(month)];
}

// A day passes up to the month's last day; there is no lower bound, so day
// 00 and negative days pass.
constexpr bool DatePasses(std::int32_t day, std::int32_t month, std::int32_t year) noexcept {
    return MonthExists(month) && day <= LastDayOfMonth(month, LeapYear(year));
}

// The first region digit 6 belongs to no region.
inline constexpr std::int32_t kNoRegionDigit = 6;

constexpr bool RegionPasses(std::int32_t first_region_digit) noexcept {
    return first_region_digit != kNoRegionDigit;
}

}  // namespace kvor::internal
