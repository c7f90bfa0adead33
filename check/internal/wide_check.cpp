// Whether the four-number check can run here, and its constants.
#include "check/internal/wide_check.h"

#include <algorithm>
#include <array>

#include "check/internal/checksum.h"
#include "check/internal/general_rules.h"
#include "check/internal/number_rules.h"

namespace kvor::internal {

#if defined(KVOR_HAS_WIDE_CHECK)
namespace {

constexpr WideRow Bytes(const std::array<int, 16>& half) noexcept {
    WideRow row{};
    for (std::size_t i = 0; i < 32; ++i) {
        row.bytes[i] = static_cast<std::uint8_t>(half[i % 16]);
    }
    return row;
}

constexpr WideRow Words(int word) noexcept {
    WideRow row{};
    for (std::size_t i = 0; i < 32; i += 2) {
        row.bytes[i] = static_cast<std::uint8_t>(word & 0xFF);
        row.bytes[i + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    return row;
}

constexpr WideRow CheckValues() noexcept {
    std::array<int, 16> values{};
    for (unsigned remainder = 0; remainder < 11; ++remainder) {
        values[remainder] = static_cast<int>(CheckValueOf(remainder));
    }
    return Bytes(values);
}

constexpr WideRow DaysPast() noexcept {
    std::array<int, 16> days{};
    for (std::int32_t month = 1; month < 16; ++month) {
        days[static_cast<std::size_t>(month)] =
            MonthExists(month) ? LastDayOfMonth(month, false) + 1 : 0;
    }
    return Bytes(days);
}

// Byte 7 of each slot, the first region digit, against the digit that no region has.
constexpr WideRow RegionDigits() noexcept {
    std::array<int, 16> bytes{};
    for (std::size_t i = 0; i < 16; ++i) {
        bytes[i] = i % 8 == kRegionField.at ? kNoRegionDigit : 0xFF;
    }
    return Bytes(bytes);
}

// The weights of the sum, with none for the check digit and the three bytes after it.
constexpr WideRow SumWeights() noexcept {
    std::array<int, 16> weights{};
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        weights[i] = static_cast<int>(kWeights[i]);
    }
    return Bytes(weights);
}

// The three-digit years out of range, which lie between the two centuries.
constexpr int kFirstYear3Out = kLastYear + 1 - FullYear(0);
constexpr int kLastYear3Out = kFirstYear - 1 - (FullYear(999) - 999);
static_assert(FullYear(kFirstYear3Out) == kLastYear + 1 &&
                  FullYear(kLastYear3Out) == kFirstYear - 1,
              "the years out of range are one run of three-digit years");
static_assert(
    [] {
        for (std::int32_t month = 1; month <= 12; ++month) {
            if (LastDayOfMonth(month, true) !=
                LastDayOfMonth(month, false) + (month == 2 ? 1 : 0)) {
                return false;
            }
        }
        return true;
    }(),
    "a leap year adds a day to February alone");
static_assert(FullYear(100) == 2100 && FullYear(200) == 2200 && !LeapYear(2100) &&
                  !LeapYear(2200) && LeapYear(1900) && LeapYear(2000),
              "the centuries in range that are not leap years");

}  // namespace

alignas(32) const WideRow kWideRows[kWideConstantCount] = {
    SumWeights(),
    Words(5958),
    Words(11),
    CheckValues(),
    Bytes({10, 1, 10, 1, 100, 10, 1, 0, 10, 1, 10, 1, 100, 10, 1, 0}),
    Words(kFirstYear3Out),
    Words(kLastYear3Out - kFirstYear3Out),
    Words(3),
    Words(100),
    Words(200),
    Bytes({0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70,
           0x70}),
    DaysPast(),
    Words(2),
    RegionDigits(),
};
#endif

#if defined(KVOR_HAS_WIDE_CHECK)
KVOR_AVX2 bool CheckOneInWideRegisters(std::string_view text) noexcept {
    const bool plain = text.size() == kNumberLength &&
                       std::all_of(text.begin(), text.end(), [](char c) { return IsDecimal(c); });
    if (!plain) {
        return CheckByGeneralRules(text);
    }
    constexpr std::string_view kPassing = "0101990710008";  // day 01, month 01, 1990
    constexpr std::string_view kFailing = "3102990710000";  // 31 February
    const std::string_view partners[] = {kPassing, kFailing, kFailing, kPassing};
    bool answer = false;
    for (std::size_t place = 0; place < 4; ++place) {
        alignas(32) std::uint8_t digits[64] = {};
        for (std::size_t number = 0; number < 4; ++number) {
            const std::string_view digits_of = number == place ? text : partners[number];
            for (std::size_t i = 0; i < kNumberLength; ++i) {
                digits[16 * number + i] = static_cast<std::uint8_t>(digits_of[i] - '0');
            }
            digits[16 * number + 15] = 0xFF;
        }
        const unsigned passes = CheckFourInWideRegisters(
            _mm256_load_si256(reinterpret_cast<const __m256i*>(digits)),
            _mm256_load_si256(reinterpret_cast<const __m256i*>(digits + 32)));
        for (std::size_t number = 0; number < 4; ++number) {
            const bool passing = (passes >> number & 1) != 0;
            if (number == place) {
                if (place != 0 && passing != answer) {
                    return !CheckByGeneralRules(text);
                }
                answer = passing;
            } else if (passing != (partners[number] == kPassing)) {
                return !CheckByGeneralRules(text);
            }
        }
    }
    return answer;
}
#else
bool CheckOneInWideRegisters(std::string_view text) noexcept {
    return CheckByGeneralRules(text);
}
#endif

bool HasWideCheck() noexcept {
#if defined(KVOR_HAS_WIDE_CHECK)
    // Also says whether the system saves the 256-bit registers.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

}  // namespace kvor::internal
