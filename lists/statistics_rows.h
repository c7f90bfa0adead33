// What every presentation of the statistics shows, in one order and with one wording: the text,
// CSV and HTML pages take their rows and labels from here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lists/statistics.h"

namespace kvor::lists {

struct CountRow {
    std::string label;
    std::uint64_t count;
};

// The invalid entries by reason: the check's rules in the order it applies them, then any other
// reason by name. Every reason that the engine counted, also with 0.
std::vector<std::pair<std::string, std::uint64_t>> InvalidByReason(const ListCounts& counts);

// The list's counts: entries, distinct, valid, duplicates, leading zero lost, invalid by reason,
// and the valid numbers born after the as-of date.
std::vector<CountRow> SummaryRows(const Statistics& statistics);

// "2026-12-16".
std::string IsoDate(CalendarDate date);

// The region's name, or "(not listed)" for a code that the table of names does not hold.
std::string_view RegionLabel(int code);

// "07" for 7.
std::string RegionCode(int code);

// The share of `count` in `total` in per cent with one decimal, "12.5"; "0.0" when total is 0.
std::string Percent(std::uint64_t count, std::uint64_t total);

}  // namespace kvor::lists
