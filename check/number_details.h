// Why a text fails the citizen-number check, and what a passing number holds.
#pragma once

#include <cstdint>
#include <string_view>

namespace kvor {

// The check's rules in the order they are applied; kNone when every rule passes.
enum class FailedRule : std::uint8_t { kNone, kLength, kCheckDigit, kDate, kYear, kRegion };

// What ExplainCitizenNumber found in one text.
struct NumberDetails {
    FailedRule failed = FailedRule::kNone;
    // The fields as the check reads them: filled in only when every rule passes. The day may be
    // 0 or negative, as the check has no lower bound on it.
    std::int32_t day = 0;
    std::int32_t month = 0;
    std::int32_t year = 0;    // the full year, 1880..2200
    std::string_view region;  // positions 8-9, the bytes as given
    std::string_view serial;  // positions 10-12, the bytes as given
};

// Applies the rules of CheckCitizenNumber one by one and returns the first that fails (length,
// check digit, date, year, region), or kNone together with the fields of a passing number.
// kNone exactly when CheckCitizenNumber(text) is true. The views point into `text`.
NumberDetails ExplainCitizenNumber(std::string_view text) noexcept;

// The rule's name for people and scripts: "length", "check digit", "date", "year", "region";
// empty for kNone.
std::string_view FailedRuleName(FailedRule rule) noexcept;

}  // namespace kvor
