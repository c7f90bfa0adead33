#include "check/citizen_number.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "check/internal/general_rules.h"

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

constexpr bool IsDecimal(char c) noexcept {
    return static_cast<unsigned char>(c) - unsigned{'0'} < 10;
}

// A digit counts its value in the checksum; every other byte counts 0.
constexpr int DigitValue(char c) noexcept {
    return IsDecimal(c) ? c - '0' : 0;
}

// Digit value in base 16 (either case), or -1 for a byte that is not one.
constexpr int HexValue(char c) noexcept {
    if (IsDecimal(c)) {
        return c - '0';
    }
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

constexpr unsigned CheckValueOf(unsigned weightedSum) noexcept {
    const unsigned remainder = weightedSum % 11;
    return remainder <= 1 ? 0 : 11 - remainder;
}

constexpr std::int32_t FullYear(std::int32_t year3) noexcept {
    return year3 + (year3 < 500 ? 2000 : 1000);
}

constexpr bool YearInRange(std::int32_t fullYear) noexcept {
    return fullYear >= kFirstYear && fullYear <= kLastYear;
}

constexpr bool LeapYear(std::int32_t year) noexcept {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 || year == 1900;
}

constexpr std::array<std::int8_t, 13> kDaysInMonth = {-1, 31, 28, 31, 30, 31, 30,
                                                      31, 31, 30, 31, 30, 31};

bool IsValidDate(std::int32_t day, std::int32_t month, std::int32_t year) noexcept {
    if (month < 1 || month > 12) {
        return false;
    }
    const std::int32_t lastDay =
        month == 2 && LeapYear(year) ? 29 : kDaysInMonth[static_cast<std::size_t>(month)];
    return day <= lastDay;  // no lower bound: day 00 and negative days pass
}

// The date, year and region rules for fields read leniently, whatever bytes they hold.
bool FieldsPass(std::string_view text) noexcept {
    NumberFields fields{};
    fields.day = ReadField(text.substr(0, 2));
    fields.month = ReadField(text.substr(2, 2));
    fields.year3 = ReadField(text.substr(4, 3));
    fields.region = ReadField(text.substr(7, 1));
    fields.fullYear = FullYear(fields.year3);
    return IsValidDate(fields.day, fields.month, fields.fullYear) && YearInRange(fields.fullYear) &&
           fields.region != 6;
}

// --- The fast path: the number as two 64-bit words, one byte per lane. ---

static_assert(std::endian::native == std::endian::little, "byte lanes assume little endian");

constexpr std::uint64_t kAsciiZeros = 0x3030303030303030;

// The top bit of each byte lane that is not "0" to "9". After xor with "0", a digit byte is
// 0..9; adding 0x76 to its low seven bits sets the top bit exactly when it is 10 or more, and
// cannot carry into the next lane.
constexpr std::uint64_t NonDigitLanes(std::uint64_t word) noexcept {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    constexpr std::uint64_t kTop = 0x8080808080808080;
    const std::uint64_t t = word ^ kAsciiZeros;
    return (t | ((t & kLow7) + 0x7676767676767676)) & kTop;
}

// Each byte's digit value, with 0 in the lanes of non-digits, as the checksum counts them.
constexpr std::uint64_t DigitLanes(std::uint64_t word, std::uint64_t nonDigits) noexcept {
    return (word ^ kAsciiZeros) & ~((nonDigits >> 7) * 0xFF);
}

// Weights laid out for WeightedSum: four 16-bit lanes, in reverse order, so that one
// multiplication gathers the four products in the top lane.
constexpr std::uint64_t LaneWeights(int w0, int w1, int w2, int w3) noexcept {
    return static_cast<std::uint64_t>(w0) << 48 | static_cast<std::uint64_t>(w1) << 32 |
           static_cast<std::uint64_t>(w2) << 16 | static_cast<std::uint64_t>(w3);
}
// Bytes 0..7: weights 7 6 5 4 3 2 7 6, split into even and odd bytes.
constexpr std::uint64_t kLowWeightsEven = LaneWeights(7, 5, 3, 7);
constexpr std::uint64_t kLowWeightsOdd = LaneWeights(6, 4, 2, 6);
// Bytes 8..12, with byte 8 in lane 0: weights 5 4 3 2, and the check digit counts nothing.
constexpr std::uint64_t kHighWeightsEven = LaneWeights(5, 3, 0, 0);
constexpr std::uint64_t kHighWeightsOdd = LaneWeights(4, 2, 0, 0);

// Sum of digit times weight over the byte lanes of `digits` (each 0..9). Every 16-bit lane of
// the products stays below 4 * 9 * 7, so no carry crosses lanes.
constexpr unsigned WeightedSum(std::uint64_t digits, std::uint64_t evenWeights,
                               std::uint64_t oddWeights) noexcept {
    constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FF;
    const std::uint64_t even = digits & kEvenBytes;
    const std::uint64_t odd = (digits >> 8) & kEvenBytes;
    return static_cast<unsigned>((even * evenWeights) >> 48) +
           static_cast<unsigned>((odd * oddWeights) >> 48);
}

constexpr unsigned Lane(std::uint64_t word, unsigned byte) noexcept {
    return static_cast<unsigned>(word >> (8 * byte)) & 0xFFu;
}

// Lookups for plain-digit fields, built from the same rules at compile time.
struct DateTables {
    // Last day of each month 00..99; -1 where the month does not exist, so that day 00 fails.
    std::array<std::int8_t, 100> monthDays{};
    // Last day of February for three-digit years 000..999; 0 when the full year is out of range.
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

constexpr DateTables kDateTables = MakeDateTables();

}  // namespace

bool CountsAsLeapYear(std::int32_t year) noexcept {
    return LeapYear(year);
}

std::int32_t ReadField(std::string_view field) noexcept {
    std::size_t end = 0;
    while (end < field.size() && field[end] != '\0') {
        ++end;
    }
    std::size_t i = 0;
    while (i < end && field[i] == ' ') {
        ++i;
    }
    bool negative = false;
    bool hasSign = false;
    if (i < end && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        hasSign = true;
        ++i;
    }
    int base = 10;
    if (!hasSign && i < end) {
        const char c = field[i];
        if (c == '$' || c == 'x' || c == 'X') {
            base = 16;
            i += 1;
        } else if (c == '0' && i + 1 < end && (field[i + 1] | 0x20) == 'x') {
            base = 16;
            i += 2;
        }
    }
    std::int32_t value = 0;
    bool anyDigit = false;
    for (; i < end; ++i) {
        const int digit =
            base == 16 ? HexValue(field[i]) : (IsDecimal(field[i]) ? field[i] - '0' : -1);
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

namespace internal {

bool CheckByGeneralRules(std::string_view text) noexcept {
    if (text.size() != kNumberLength) {
        return false;
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        sum += static_cast<unsigned>(DigitValue(text[i]) * kWeights[i]);
    }
    return static_cast<unsigned>(DigitValue(text[12])) == CheckValueOf(sum) && FieldsPass(text);
}

}  // namespace internal

bool CheckCitizenNumber(std::string_view text) noexcept {
    if (text.size() != kNumberLength) {
        return false;
    }
    // Bytes 0..7 and 5..12 in two overlapping words.
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, text.data(), sizeof low);
    std::memcpy(&high, text.data() + 5, sizeof high);
    const std::uint64_t lowNonDigits = NonDigitLanes(low);
    const std::uint64_t lowDigits = DigitLanes(low, lowNonDigits);
    const std::uint64_t highDigits = DigitLanes(high, NonDigitLanes(high));

    const unsigned sum = WeightedSum(lowDigits, kLowWeightsEven, kLowWeightsOdd) +
                         WeightedSum(highDigits >> 24, kHighWeightsEven, kHighWeightsOdd);
    const bool checkDigitMatches = Lane(highDigits, 7) == CheckValueOf(sum);

    constexpr std::uint64_t kFieldLanes = 0x00FFFFFFFFFFFFFF;  // bytes 0..6: day, month, year
    if ((lowNonDigits & kFieldLanes) != 0) {
        return checkDigitMatches && FieldsPass(text);
    }
    // Plain-digit fields, the usual case: tables instead of branches on the data, since mixed
    // valid and invalid input defeats branch prediction.
    const unsigned day = Lane(lowDigits, 0) * 10 + Lane(lowDigits, 1);
    const unsigned month = Lane(lowDigits, 2) * 10 + Lane(lowDigits, 3);
    const unsigned year3 = Lane(lowDigits, 4) * 100 + Lane(lowDigits, 5) * 10 + Lane(lowDigits, 6);
    const int february = kDateTables.februaryDays[year3];
    const int lastDay = month == 2 ? february : kDateTables.monthDays[month];
    return static_cast<bool>(static_cast<unsigned>(checkDigitMatches) &
                             static_cast<unsigned>(february != 0) &
                             static_cast<unsigned>(static_cast<int>(day) <= lastDay) &
                             static_cast<unsigned>(Lane(lowDigits, 7) != 6));
}

}  // namespace kvor
