// The check with the number in one 128-bit register (x86 SSE2), for plain digits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/internal/checksum.h"
#include "check/internal/date_tables.h"
#include "check/internal/general_rules.h"

#if defined(__x86_64__) || defined(__i386__)
#define KVOR_HAS_VECTOR_CHECK 1
#include <emmintrin.h>
// 64-bit x86 always has SSE2; a 32-bit build may not assume it and checks at run time.
#if defined(__SSE2__)
#define KVOR_SSE2
#else
#define KVOR_SSE2 __attribute__((target("sse2")))
#endif
#endif

namespace kvor::internal {

// The check value for every weighted sum of 12 digits (at most 9 * 54), as one lookup.
struct CheckValueTable {
    std::array<std::uint8_t, 9 * 54 + 1> values{};
};
constexpr CheckValueTable MakeCheckValueTable() noexcept {
    CheckValueTable table{};
    for (unsigned sum = 0; sum < table.values.size(); ++sum) {
        table.values[sum] = static_cast<std::uint8_t>(CheckValueOf(sum));
    }
    return table;
}
inline constexpr CheckValueTable kCheckValues = MakeCheckValueTable();

#if defined(KVOR_HAS_VECTOR_CHECK)

// The answer for 13 plain digits whose values (0..9) stand in lanes 0..12 of `digits`; lanes
// 13..15 may hold anything. `fields_plain` false says that bytes 0..6 (day, month, year) were not
// all digits (those lanes then hold 0): where the check digit matches, the general rules decide.
// Inline, as it runs once per line.
KVOR_SSE2 inline bool CheckDigitsInRegister(__m128i digits, bool fields_plain,
                                            std::string_view text) noexcept {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_unpacklo_epi8(digits, zero);   // bytes 0..7 in 16-bit lanes
    const __m128i high = _mm_unpackhi_epi8(digits, zero);  // bytes 8..15 in 16-bit lanes

    // Each byte times its weight, the check digit and lanes 13..15 not at all. Every 32-bit lane
    // of the products stays below 256, so one sum of absolute differences against zero adds
    // them up by halves.
    const auto weight = [](std::size_t byte) { return static_cast<short>(kWeights[byte]); };
    const __m128i products = _mm_add_epi32(
        _mm_madd_epi16(low, _mm_setr_epi16(weight(0), weight(1), weight(2), weight(3), weight(4),
                                           weight(5), weight(6), weight(7))),
        _mm_madd_epi16(high,
                       _mm_setr_epi16(weight(8), weight(9), weight(10), weight(11), 0, 0, 0, 0)));
    const __m128i halves = _mm_sad_epu8(products, zero);
    const auto sum =
        static_cast<unsigned>(_mm_cvtsi128_si32(_mm_add_epi32(halves, _mm_srli_si128(halves, 8))));
    const bool check_digit_matches =
        static_cast<unsigned>(_mm_extract_epi16(high, 4)) == kCheckValues.values[sum];

    // Rare, so one branch: only where the check digit matches do odd bytes in the fields decide.
    if ((static_cast<unsigned>(!fields_plain) & static_cast<unsigned>(check_digit_matches)) != 0) {
        return DateYearAndRegionPass(text);
    }
    // Day, month, the year's first two digits and its last in 32-bit lanes.
    const __m128i fields = _mm_madd_epi16(low, _mm_setr_epi16(10, 1, 10, 1, 100, 10, 1, 0));
#if defined(__x86_64__)
    // Day and month in one move of 64 bits; the year's two lanes added first.
    const auto day_and_month = static_cast<std::uint64_t>(_mm_cvtsi128_si64(fields));
    const auto day = static_cast<unsigned>(day_and_month & 0xFFFFFFFFU);
    const auto month = static_cast<unsigned>(day_and_month >> 32);
#else
    const auto day = static_cast<unsigned>(_mm_cvtsi128_si32(fields));
    const auto month = static_cast<unsigned>(_mm_cvtsi128_si32(_mm_srli_si128(fields, 4)));
#endif
    const auto year3 = static_cast<unsigned>(
        _mm_cvtsi128_si32(_mm_add_epi32(_mm_srli_si128(fields, 8), _mm_srli_si128(fields, 12))));
    const auto region = static_cast<unsigned>(_mm_extract_epi16(low, 7));
    return static_cast<bool>(static_cast<unsigned>(check_digit_matches) &
                             static_cast<unsigned>(fields_plain) &
                             static_cast<unsigned>(PlainFieldsPass(day, month, year3, region)));
}

// Gives CheckByGeneralRules's answer for any text; inline, as it runs once per line.
KVOR_SSE2 inline bool CheckInVectorRegister(std::string_view text) noexcept {
    // A branch, not arithmetic: a predicted branch lets the loads below start at once.
    if (text.size() != kNumberLength) {
        return false;
    }
    // Bytes 0..12 in lanes 0..12 from two 8-byte loads that stay within the 13 bytes: bytes
    // 5..12, moved down by three lanes, give lanes 8..12.
    const char* const bytes = text.data();
    const __m128i number = _mm_unpacklo_epi64(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)),
        _mm_srli_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + 5)), 24));
    const __m128i values = _mm_sub_epi8(number, _mm_set1_epi8('0'));
    const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
    const __m128i digits = _mm_and_si128(values, is_digit);  // non-digits count 0
    constexpr int kFieldLanes = 0x7F;                        // bytes 0..6: day, month, year
    const bool fields_plain = (~_mm_movemask_epi8(is_digit) & kFieldLanes) == 0;
    return CheckDigitsInRegister(digits, fields_plain, text);
}

#endif

}  // namespace kvor::internal
