#include "check/number_details.h"

#include <array>
#include <cstddef>
#include <limits>

#include "check/citizen_number.h"

namespace kvor {
namespace {

constexpr std::size_t kNumberLength = 13;
constexpr std::array<unsigned, 12> kWeights = {7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};

constexpr bool IsDigit(char c) noexcept {
    return static_cast<unsigned char>(c) - unsigned{'0'} < 10;
}

// In the checksum a digit counts its value and every other byte 0.
constexpr unsigned ChecksumValue(char c) noexcept {
    return IsDigit(c) ? static_cast<unsigned>(c - '0') : 0;
}

bool CheckDigitMatches(std::string_view text) noexcept {
    unsigned sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        sum += ChecksumValue(text[i]) * kWeights[i];
    }
    const unsigned remainder = sum % 11;
    return ChecksumValue(text[12]) == (remainder <= 1 ? 0 : 11 - remainder);
}

// A field of plain digits reads as its decimal value; anything else goes through ReadField.
std::int32_t Field(std::string_view field) noexcept {
    std::int32_t value = 0;
    for (const char c : field) {
        if (!IsDigit(c)) {
            return ReadField(field);
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::int32_t LastDayOf(std::int32_t month, std::int32_t year) noexcept {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return CountsAsLeapYear(year) ? 29 : 28;
        default:
            return std::numeric_limits<std::int32_t>::min();  // no such month: no day passes
    }
}

}  // namespace

NumberDetails ExplainCitizenNumber(std::string_view text) noexcept {
    NumberDetails details;
    if (text.size() != kNumberLength) {
        details.failed = FailedRule::kLength;
        return details;
    }
    if (!CheckDigitMatches(text)) {
        details.failed = FailedRule::kCheckDigit;
        return details;
    }
    const std::int32_t day = Field(text.substr(0, 2));
    const std::int32_t month = Field(text.substr(2, 2));
    const std::int32_t year3 = Field(text.substr(4, 3));
    const std::int32_t year = year3 + (year3 < 500 ? 2000 : 1000);
    if (day > LastDayOf(month, year)) {
        details.failed = FailedRule::kDate;
    } else if (year < 1880 || year > 2200) {
        details.failed = FailedRule::kYear;
    } else if (Field(text.substr(7, 1)) == 6) {
        details.failed = FailedRule::kRegion;
    } else {
        details.day = day;
        details.month = month;
        details.year = year;
        details.region = text.substr(7, 2);
        details.serial = text.substr(9, 3);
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
