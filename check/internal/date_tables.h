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
    // Last day of each month 00..99 in a year without and with 29 February, at
    // [month * 2 + leap]; -1 where the month does not exist, so that day 00 fails.
    std::array<std::int8_t, 200> month_days{};
    // For three-digit years 000..999: 0 when the full year is out of range, 1 for a year in
    // range, 2 for a leap year in range.
    std::array<std::uint8_t, 1000> year_kinds{};
};

constexpr DateTables MakeDateTables() noexcept {
    DateTables tables{};
    for (std::size_t month = 0; month < 100; ++month) {
        for (std::size_t leap = 0; leap < 2; ++leap) {
            const auto m = static_cast<std::int32_t>(month);
            tables.month_days[month * 2 + leap] =
                static_cast<std::int8_t>(MonthExists(m) ? LastDayOfMonth(m, leap == 1) : -1);
        }
    }
    for (std::int32_t year3 = 0; year3 < 1000; ++year3) {
        const std::int32_t full_year = FullYear(year3);
        tables.year_kinds[static_cast<std::size_t>(year3)] =
            static_cast<std::uint8_t>(YearInRange(full_year) ? (LeapYear(full_year) ? 2 : 1) : 0);
    }
    return tables;
}

inline constexpr DateTables kDateTables = MakeDateTables();

// Whether plain-digit fields pass the date, year and region rules: day 0..99, month 0..99,
// three-digit year 0..999 and the first region digit 0..9.
constexpr bool PlainFieldsPass(unsigned day, unsigned month, unsigned year3,
                               unsigned region) noexcept {
    const unsigned kind = kDateTables.year_kinds[year3];
    const int last_day = kDateTables.month_days[month * 2 + (kind >> 1)];
    return static_cast<bool>(
        static_cast<unsigned>(kind != 0) &
        static_cast<unsigned>(static_cast<int>(day) <= last_day) &
        static_cast<unsigned>(RegionPasses(static_cast<std::int32_t>(region))));
}

}  // namespace kvor::internal
