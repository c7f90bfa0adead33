#include "check/citizen_number.h"

#include <array>
#include <cstddef>

namespace kvor {
namespace {

constexpr std::size_t kNumberLength = 13;
constexpr std::array<int, 12> kWeights = {7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
constexpr std::int32_t kFirstYear = 1880;
constexpr std::int32_t kLastYear = 2200;

// The fields of one number while it is being validated.
struct NumberFields {
    std::int32_t day;
    std::int32_t month;
    std::int32_t year3;
    std::int32_t fullYear;
    std::int32_t region;
};

// A digit counts its value in the checksum; every other byte counts 0.
constexpr int DigitValue(char c) noexcept {
    const unsigned value = static_cast<unsigned char>(c) - unsigned{'0'};
    return value < 10 ? static_cast<int>(value) : 0;
}

constexpr bool IsDecimal(char c) noexcept {
    return static_cast<unsigned char>(c) - unsigned{'0'} < 10;
}

// Digit value in base 16 (either case), or -1 for a byte that is not one.
constexpr int HexValue(char c) noexcept {
    if (IsDecimal(c)) {
        return c - '0';
    }
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

constexpr int ExpectedCheckValue(std::string_view text) noexcept {
    int sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        sum += DigitValue(text[i]) * kWeights[i];
    }
    const int remainder = sum % 11;
    return remainder <= 1 ? 0 : 11 - remainder;
}

// Almost every field is plain decimal digits; only the odd ones take the lenient path.
std::int32_t ReadDecimalField(std::string_view field) noexcept {
    std::int32_t value = 0;
    for (char c : field) {
        if (!IsDecimal(c)) {
            return ReadField(field);
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

NumberFields ReadFields(std::string_view text) noexcept {
    NumberFields fields{};
    fields.day = ReadDecimalField(text.substr(0, 2));
    fields.month = ReadDecimalField(text.substr(2, 2));
    fields.year3 = ReadDecimalField(text.substr(4, 3));
    fields.region = DigitValue(text[7]);  // a single byte reads as its digit value or 0
    fields.fullYear = fields.year3 + (fields.year3 < 500 ? 2000 : 1000);
    return fields;
}

bool IsValidDate(std::int32_t day, std::int32_t month, std::int32_t year) noexcept {
    static constexpr std::array<std::int32_t, 13> kDaysInMonth = {0,  31, 28, 31, 30, 31, 30,
                                                                  31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return false;
    }
    std::int32_t lastDay = kDaysInMonth[static_cast<std::size_t>(month)];
    if (month == 2 && CountsAsLeapYear(year)) {
        lastDay = 29;
    }
    return day <= lastDay;  // no lower bound: day 00 and negative days pass
}

}  // namespace

bool CountsAsLeapYear(std::int32_t year) noexcept {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 || year == 1900;
}

std::int32_t ReadField(std::string_view field) noexcept {
    if (const auto nul = field.find('\0'); nul != std::string_view::npos) {
        field = field.substr(0, nul);
    }
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') {
        ++i;
    }
    bool negative = false;
    bool signed_ = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        signed_ = true;
        ++i;
    }
    int base = 10;
    if (!signed_ && i < field.size()) {
        const char c = field[i];
        if (c == '$' || c == 'x' || c == 'X') {
            base = 16;
            i += 1;
        } else if (c == '0' && i + 1 < field.size() && (field[i + 1] | 0x20) == 'x') {
            base = 16;
            i += 2;
        }
    }
    std::int32_t value = 0;
    bool anyDigit = false;
    for (; i < field.size(); ++i) {
        const int digit = base == 16 ? HexValue(field[i]) : (IsDecimal(field[i]) ? field[i] - '0' : -1);
        if (digit < 0) {
            // Stopped early: the value read so far, its sign dropped.
            return anyDigit ? value : 0;
        }
        value = value * base + digit;
        anyDigit = true;
    }
    if (!anyDigit) {
        return 0;
    }
    return negative ? -value : value;
}

bool CheckCitizenNumber(std::string_view text) noexcept {
    if (text.size() != kNumberLength) {
        return false;
    }
    if (DigitValue(text[12]) != ExpectedCheckValue(text)) {
        return false;
    }
    const NumberFields fields = ReadFields(text);
    return IsValidDate(fields.day, fields.month, fields.fullYear) &&
           fields.fullYear >= kFirstYear && fields.fullYear <= kLastYear && fields.region != 6;
}

}  // namespace kvor
