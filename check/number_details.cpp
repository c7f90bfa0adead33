#include "check/number_details.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "check/citizen_number.h"
#include "check/internal/all_digits.h"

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

// CheckDigitMatches for 13 digits, with no test per byte.
bool DigitsCheckDigitMatches(std::string_view text) noexcept {
    unsigned sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        sum += static_cast<unsigned>(text[i] - '0') * kWeights[i];
    }
    const unsigned remainder = sum % 11;
    return static_cast<unsigned>(text[12] - '0') == (remainder <= 1 ? 0 : 11 - remainder);
}

std::int32_t LastDayOf(std::int32_t month, std::int32_t year) noexcept {
    // Index 0 and months past 12 do not exist: no day passes.
    constexpr std::int32_t kNoDay = std::numeric_limits<std::int32_t>::min();
    constexpr std::array<std::int32_t, 13> kLastDays = {kNoDay, 31, 28, 31, 30, 31, 30,
                                                        31,     31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return kNoDay;
    }
    if (month == 2 && CountsAsLeapYear(year)) {
        return 29;
    }
    return kLastDays[static_cast<std::size_t>(month)];
}

}  // namespace

NumberDetails ExplainCitizenNumber(std::string_view text) noexcept {
    NumberDetails details;
    if (text.size() != kNumberLength) {
        details.failed = FailedRule::kLength;
        return details;
    }
    std::int32_t day = 0;
    std::int32_t month = 0;
    std::int32_t year3 = 0;
    if (internal::AllThirteenDigits(text)) {
        if (!DigitsCheckDigitMatches(text)) {
            details.failed = FailedRule::kCheckDigit;
            return details;
        }
        const auto digit = [text](std::size_t at) { return std::int32_t{text[at] - '0'}; };
        day = digit(0) * 10 + digit(1);
        month = digit(2) * 10 + digit(3);
        year3 = digit(4) * 100 + digit(5) * 10 + digit(6);
    } else {
        if (!CheckDigitMatches(text)) {
            details.failed = FailedRule::kCheckDigit;
            return details;
        }
        day = ReadField(text.substr(0, 2));
        month = ReadField(text.substr(2, 2));
        year3 = ReadField(text.substr(4, 3));
    }
    const std::int32_t year = year3 + (year3 < 500 ? 2000 : 1000);
    if (day > LastDayOf(month, year)) {
        details.failed = FailedRule::kDate;
    } else if (year < 1880 || year > 2200) {
        details.failed = FailedRule::kYear;
    } else if (text[7] == '6') {  // one byte reads as its digit's value, any other byte as 0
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
