// The check of four numbers at once in 256-bit registers (x86-64 AVX2), for plain digits. Every
// rule is worked out in the register, with no lookup per number: the batch check runs it over files
// of millions of lines. On 64-bit Windows, whose stack is not aligned for 256-bit values, every
// code that includes this header is assembled with unaligned vector moves (check/CMakeLists.txt).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KVOR_HAS_WIDE_CHECK 1
#include <immintrin.h>
#define KVOR_AVX2 __attribute__((target("avx2")))
#endif

namespace kvor::internal {

// Whether this build and this processor can run the functions below.
bool HasWideCheck() noexcept;

// CheckFourInWideRegisters as a path for one text (check_paths.h), for the tests, the fuzzer and
// the benchmark: 13 plain digits go in each place in turn among partner numbers, the byte past
// each number being 0xFF. An answer that depends on the place, or a partner's answer that is
// wrong, is turned into a wrong answer; other texts take the rules, as the batch check never
// gives them to this check. Only where HasWideCheck() is true.
bool CheckOneInWideRegisters(std::string_view text) noexcept;

#if defined(KVOR_HAS_WIDE_CHECK)

// The constants of CheckFourInWideRegisters, each the same 16 bytes in both halves. They are
// defined out of line (wide_check.cpp), so that a loop that runs short of registers takes them from
// memory as they are needed rather than building them anew on every pass.
struct alignas(32) WideRow {
    std::uint8_t bytes[32];
};
enum WideConstant : std::size_t {
    kSumWeights,    // bytes 7 6 5 4 3 2 7 6 5 4 3 2 0 0 0 0
    kQuotient,      // words 5958
    kEleven,        // words 11
    kWantedDigits,  // bytes: the check digit for each remainder 0..10
    kFieldWeights,  // bytes 10 1 10 1 100 10 1 0, in each 8-byte slot
    kFirstYearOut,  // words 201
    kYearsOut,      // words 879 - 201
    kThree,         // words 3
    kYear2100,      // words 100
    kYear2200,      // words 200
    kMonthOver15,   // bytes 0x70
    kDaysPast,      // bytes: one more than the last day of months 0..15, 0 for no month
    kFebruary,      // words 2
    kRegionSix,     // bytes: 6 at byte 7 of each 8-byte slot, 0xFF elsewhere
    kWideConstantCount
};
extern const WideRow kWideRows[kWideConstantCount];

KVOR_AVX2 inline __m256i Wide(WideConstant row) noexcept {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(kWideRows[row].bytes));
}

// For four numbers, two in each of `first` and `second`, one to each 128-bit half: the digit
// values (0..9) stand in its bytes 0..12, bytes 13 and 14 are 0 and byte 15 anything. Returns
// bit i set where the i-th number passes (first's low half, first's high half, then second's).
//
// The byte shifts and unpacks of AVX2 stay within each 128-bit half, so the work is done in
// 8-byte slots, one per number, in the order the unpacks give:
//
//   first     | number 0, bytes 0..15          | number 1, bytes 0..15          |
//   second    | number 2, bytes 0..15          | number 3, bytes 0..15          |
//   fronts    | 0: bytes 0..7  | 2: bytes 0..7 | 1: bytes 0..7  | 3: bytes 0..7 |
//   backs     | 0: bytes 8..15 | 2: ...        | 1: ...         | 3: ...        |
//
// One slot of fronts holds D D M M Y Y Y R (day, month, the year's three digits, the first
// region digit), one of backs R B B B K . . . (K the check digit). Multiplied by
// 10 1 10 1 100 10 1 0 and added in pairs (fields), the slot's four 16-bit words hold:
//
//   word 0: the day | word 1: the month | word 2: the year's hundreds and tens | word 3: its ones
//
// The checksum's sum of a number ends in word 0 of its slot, the remainder by 11 picks the
// check digit wanted in byte 0. Every verdict is brought to byte 0 of the slot, where they are
// gathered, by shifting right within the slot:
//   by 2 bytes  word 3 onto word 2, which gives the three-digit year; the leap year from the
//               year's word 2 to the month's word 1; the month's last day from byte 2 to the
//               day's byte 0
//   by 4 bytes  the year's verdict, from word 2; the check digit K, byte 4 of backs
//   by 7 bytes  the first region digit, byte 7 of fronts
KVOR_AVX2 inline unsigned CheckFourInWideRegisters(__m256i first, __m256i second) noexcept {
    const __m256i zero = _mm256_setzero_si256();

    // The weighted sum of bytes 0..11 of each number, in word 0 of its slot: byte products
    // summed in pairs, then all of them (every pair is below 256, so one sum of absolute
    // differences adds them by eights, and the two eights of a number are added after).
    const __m256i eights_first =
        _mm256_sad_epu8(_mm256_maddubs_epi16(first, Wide(kSumWeights)), zero);
    const __m256i eights_second =
        _mm256_sad_epu8(_mm256_maddubs_epi16(second, Wide(kSumWeights)), zero);
    const __m256i sum = _mm256_add_epi16(_mm256_unpacklo_epi64(eights_first, eights_second),
                                         _mm256_unpackhi_epi64(eights_first, eights_second));
    // The remainder by 11: sum * 5958 / 65536 is the quotient, exactly, for sums up to 9 * 54.
    const __m256i quotient = _mm256_mulhi_epu16(sum, Wide(kQuotient));
    const __m256i remainder = _mm256_sub_epi16(sum, _mm256_mullo_epi16(quotient, Wide(kEleven)));
    // The check digit the remainder calls for, against byte 12 of the number.
    const __m256i wanted = _mm256_shuffle_epi8(Wide(kWantedDigits), remainder);
    const __m256i backs = _mm256_unpackhi_epi64(first, second);  // bytes 8..15 in the slots
    const __m256i check_digit_right = _mm256_cmpeq_epi8(wanted, _mm256_bsrli_epi128(backs, 4));

    // Words of a slot: 0 the day, 1 the month, 2 and 3 the year's hundreds and tens, and its
    // ones, which added give the three-digit year in word 2.
    const __m256i fronts = _mm256_unpacklo_epi64(first, second);  // bytes 0..7 in the slots
    const __m256i fields = _mm256_maddubs_epi16(fronts, Wide(kFieldWeights));
    const __m256i year = _mm256_add_epi16(fields, _mm256_bsrli_epi128(fields, 2));
    // Years 201..879 name 2201..2499 and 1500..1879, out of range.
    const __m256i past_first = _mm256_sub_epi16(year, Wide(kFirstYearOut));
    const __m256i out_of_range =
        _mm256_cmpeq_epi16(_mm256_min_epu16(past_first, Wide(kYearsOut)), past_first);
    // In range, a year is leap when it divides by 4 (100 does with the century's 2000 or 1900),
    // except 2100 and 2200.
    const __m256i by_four = _mm256_cmpeq_epi16(_mm256_and_si256(year, Wide(kThree)), zero);
    const __m256i century = _mm256_or_si256(_mm256_cmpeq_epi16(year, Wide(kYear2100)),
                                            _mm256_cmpeq_epi16(year, Wide(kYear2200)));
    const __m256i leap = _mm256_andnot_si256(century, by_four);

    // One more than the month's last day in byte 2 (0 where there is no such month: months 16
    // and up get the high bit, which gives 0), and one more again for February of a leap year.
    const __m256i month_index = _mm256_adds_epu8(fields, Wide(kMonthOver15));
    const __m256i days_past = _mm256_shuffle_epi8(Wide(kDaysPast), month_index);
    const __m256i february = _mm256_cmpeq_epi16(fields, Wide(kFebruary));
    const __m256i leap_february = _mm256_and_si256(february, _mm256_bsrli_epi128(leap, 2));
    const __m256i day_limit = _mm256_sub_epi8(days_past, leap_february);  // -(-1)
    // No lower bound on the day: day 00 passes in a month that exists.
    const __m256i day_right = _mm256_cmpgt_epi8(_mm256_bsrli_epi128(day_limit, 2), fields);

    // The first region digit 6 belongs to no region.
    const __m256i region_six = _mm256_cmpeq_epi8(fronts, Wide(kRegionSix));

    const __m256i wrong =
        _mm256_or_si256(_mm256_bsrli_epi128(out_of_range, 4), _mm256_bsrli_epi128(region_six, 7));
    const __m256i right = _mm256_and_si256(check_digit_right, day_right);
    const auto slots =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_andnot_si256(wrong, right)));
    // Byte 0 of each slot: bits 0, 8, 16 and 24 for the numbers 0, 2, 1 and 3. One multiply
    // moves them to bits 28, 30, 29 and 31, every other product landing elsewhere.
    constexpr std::uint64_t kGather = (1ULL << 28) | (1ULL << 22) | (1ULL << 13) | (1ULL << 7);
    return static_cast<unsigned>((std::uint64_t{slots & 0x01010101U} * kGather) >> 28 & 0xF);
}

#endif

}  // namespace kvor::internal
