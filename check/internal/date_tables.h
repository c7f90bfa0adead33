// Lookups for the date and year rules on plain-digit fields, built from the rules at compile
// time, so that the fast paths need no branches on the data: mixed valid and invalid input
// defeats branch prediction.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "check/internal/number_rules.h"

namespace kvor::internal {

struct DateTables {
    // Last day of each month 00..99; -1 where the month does not exist, so that day 00 fails.
    std::array<std::int8_t, 100> monthDays{};
    // Last day of February for three-digit years 000..999; 0 when the full year is out of
    // range, so that the year rule can be read from it as well.
    std::array<std::int8_t, 1000> februaryDays{};
};

constexpr DateTables MakeDateTables() noexcept {
    DateTables tables{};
    for (std::size_t month = 0; month < tables.monthDays.size(); ++month) {
        tables.monthDays[month] =
            month < kDaysInMonth.size() ? kDaysInMonth[month] : std::int8_t{-1};
    }
    for (std::int32_t year3 = 0; year3 < 1000; ++year3) {
        const std::int32_t fullYear = FullYear(year3);
        tables.februaryDays[static_cast<std::size_t>(year3)] =
            static_cast<std::int8_t>(YearInRange(fullYear) ? (LeapYear(fullYear) ? 29 : 28) : 0);
    }
    return tables;
}

inline constexpr DateTables kDateTables = MakeDateTables();

// Whether plain-digit fields pass the date, year and region rules: day 0..99, month 0..99,
// three-digit year 0..999 and the first region digit 0..9.
constexpr bool PlainFieldsPass(unsigned day, unsigned month, unsigned year3,
                               unsigned region) noexcept {
    const int february = kDateTables.februaryDays[year3];
    // February has 28 days in the table; the 29th is added in arithmetic, not by a branch.
    const int lastDay =
        kDateTables.monthDays[month] +
        static_cast<int>(static_cast<unsigned>(month == 2) & static_cast<unsigned>(february == 29));
    return static_cast<bool>(static_cast<unsigned>(february != 0) &
                             static_cast<unsigned>(static_cast<int>(day) <= lastDay) &
                             static_cast<unsigned>(region != 6));
}

}  // namespace kvor::internal
