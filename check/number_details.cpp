#include "check/number_details.h"

#include <cstdint>

#include "check/internal/all_digits.h"
#include "check/internal/checksum.h"
#include "check/internal/number_rules.h"
#include "check/internal/read_field.h"

namespace kvor {

using internal::AllThirteenDigits;
using internal::CheckDigitMatches;
using internal::CheckValueOf;
using internal::DatePasses;
using internal::DigitValue;
using internal::Field;
using internal::FullYear;
using internal::kCheckDigitAt;
using internal::kDayField;
using internal::kMonthField;
using internal::kNumberLength;
using internal::kRegionField;
using internal::kSerialField;
using internal::kYearField;
using internal::RegionPasses;
using internal::WeightedSumOfDigits;
using internal::YearInRange;

NumberDetails ExplainCitizenNumber(std::string_view text) noexcept {
    NumberDetails details;
    if (text.size() != kNumberLength) {
        details.failed = FailedRule::kLength;
        return details;
    }
    std::int32_t day = 0;
    std::int32_t month = 0;
    std::int32_t year3 = 0;
    if (AllThirteenDigits(text)) {
        if (text[kCheckDigitAt] - '0' !=
            static_cast<int>(CheckValueOf(WeightedSumOfDigits(text)))) {
            details.failed = FailedRule::kCheckDigit;
            return details;
        }
        const auto plain = [text](Field field) {
            std::int32_t value = 0;
            for (std::size_t i = field.at; i < field.at + field.size; ++i) {
                value = value * 10 + (text[i] - '0');
            }
            return value;
        };
        day = plain(kDayField);
        month = plain(kMonthField);
        year3 = plain(kYearField);
    } else {
        if (!CheckDigitMatches(text)) {
            details.failed = FailedRule::kCheckDigit;
            return details;
        }
        const auto lenient = [text](Field field) {
            return internal::ReadField(text.substr(field.at, field.size));
        };
        day = lenient(kDayField);
        month = lenient(kMonthField);
        year3 = lenient(kYearField);
    }
    const std::int32_t year = FullYear(year3);
    if (!DatePasses(day, month, year)) {
        details.failed = FailedRule::kDate;
    } else if (!YearInRange(year)) {
        details.failed = FailedRule::kYear;
    } else if (!RegionPasses(static_cast<std::int32_t>(DigitValue(text[kRegionField.at])))) {
        // One byte reads as its digit's value, any other byte as 0: as the checksum counts it.
        details.failed = FailedRule::kRegion;
    } else {
        details.day = day;
        details.month = month;
        details.year = year;
        details.region = text.substr(kRegionField.at, kRegionField.size);
        details.serial = text.substr(kSerialField.at, kSerialField.size);
    }
    return details;
}

std::string_view FailedRuleName(FailedRule rule) noexcept {
    switch (rule) {
        case FailedRule::kNone:
            return {};
        case FailedRule::kLength:
            return "length";
        case FailedRule::kCheckDigit:
            return "check digit";
        case FailedRule::kDate:
            return "date";
        case FailedRule::kYear:
            return "year";
        case FailedRule::kRegion:
            return "region";
    }
    return {};
}

}  // namespace kvor
