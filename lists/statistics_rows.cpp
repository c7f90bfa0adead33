#include "lists/statistics_rows.h"

#include <array>
#include <cstdio>

#include "check/number_details.h"
#include "check/region_names.h"

namespace kvor::lists {

std::vector<std::pair<std::string, std::uint64_t>> InvalidByReason(const ListCounts& counts) {
    constexpr std::array kRules = {FailedRule::kLength, FailedRule::kCheckDigit, FailedRule::kDate,
                                   FailedRule::kYear, FailedRule::kRegion};
    std::vector<std::pair<std::string, std::uint64_t>> reasons;
    for (const FailedRule rule : kRules) {
        const auto found = counts.invalid.find(std::string(FailedRuleName(rule)));
        if (found != counts.invalid.end()) {
            reasons.emplace_back(*found);
        }
    }
    for (const auto& reason : counts.invalid) {
        bool known = false;
        for (const FailedRule rule : kRules) {
            known |= reason.first == FailedRuleName(rule);
        }
        if (!known) {
            reasons.emplace_back(reason);
        }
    }
    return reasons;
}

std::vector<CountRow> SummaryRows(const Statistics& statistics) {
    const ListCounts& counts = statistics.counts;
    std::vector<CountRow> rows = {{"Entries", counts.entries},
                                  {"Distinct", counts.distinct},
                                  {"Valid (distinct)", counts.valid},
                                  {"Duplicates", counts.duplicates},
                                  {"Leading zero lost", counts.leading_zero_lost}};
    for (const auto& [reason, count] : InvalidByReason(counts)) {
        rows.push_back({"Invalid: " + reason, count});
    }
    rows.push_back({"Born after the as-of date", statistics.born_after_as_of.Total()});
    return rows;
}

std::string IsoDate(CalendarDate date) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", date.year, date.month, date.day);
    return text.data();
}

std::string_view RegionLabel(int code) {
    const std::string code_text = RegionCode(code);
    const std::string_view name = RegionName(code_text);
    return name.empty() ? "(not listed)" : name;
}

std::string RegionCode(int code) {
    return {static_cast<char>('0' + code / 10 % 10), static_cast<char>('0' + code % 10)};
}

std::string Percent(std::uint64_t count, std::uint64_t total) {
    // In tenths, rounded half up, in integers: no floating-point surprises in the last digit.
    const std::uint64_t tenths = total == 0 ? 0 : (count * 2000 / total + 1) / 2;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace kvor::lists
