// The rules of a citizen number, one by one. CheckCitizenNumber answers by the fast paths
// (internal/fast_paths.h), which the tests and the fuzzer hold to these rules.
#include "check/citizen_number.h"

#include <cstddef>

#include "check/internal/checksum.h"
#include "check/internal/general_rules.h"
#include "check/internal/number_rules.h"
#include "check/internal/read_field.h"

namespace kvor {
namespace {

using internal::kDaysInMonth;

// The fields of one number while it is being validated.
struct NumberFields {
    std::int32_t day;
    std::int32_t month;
    std::int32_t year3;
    std::int32_t full_year;
    std::int32_t region;
};

// Months 1..12 exist. A day passes up to the month's last day; there is no lower bound, so day
// 00 and negative days pass.
bool IsValidDate(std::int32_t day, std::int32_t month, std::int32_t year) noexcept {
    if (month < 1 || month > 12) {
        return false;
    }
    const std::int32_t last_day =
        month == 2 && internal::LeapYear(year) ? 29 : kDaysInMonth[static_cast<std::size_t>(month)];
    return day <= last_day;
}

}  // namespace

namespace internal {

bool DateYearAndRegionPass(std::string_view text) noexcept {
    NumberFields fields{};
    fields.day = ReadField(text.substr(0, 2));
    fields.month = ReadField(text.substr(2, 2));
    fields.year3 = ReadField(text.substr(4, 3));
    fields.region = ReadField(text.substr(7, 1));
    fields.full_year = FullYear(fields.year3);
    return IsValidDate(fields.day, fields.month, fields.full_year) &&
           YearInRange(fields.full_year) && fields.region != 6;
}

bool CheckByGeneralRules(std::string_view text) noexcept {
    // The length first, so that nothing past the text is read.
    if (text.size() != kNumberLength) {
        return false;
    }
    return DigitValue(text[12]) == CheckValueOf(WeightedSum(text)) && DateYearAndRegionPass(text);
}

}  // namespace internal

bool CountsAsLeapYear(std::int32_t year) noexcept {
    return internal::LeapYear(year);
}

}  // namespace kvor
