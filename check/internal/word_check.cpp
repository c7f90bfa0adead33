// The check with the number held in two 64-bit words, one byte per lane.
#include <bit>
#include <cstdint>
#include <cstring>

#include "check/internal/all_digits.h"
#include "check/internal/checksum.h"
#include "check/internal/date_tables.h"
#include "check/internal/fast_paths.h"
#include "check/internal/general_rules.h"

namespace kvor::internal {
namespace {

static_assert(std::endian::native == std::endian::little, "byte lanes assume little endian");

// Each byte's digit value, with 0 in the lanes of non-digits, as the checksum counts them.
constexpr std::uint64_t DigitLanes(std::uint64_t word, std::uint64_t non_digits) noexcept {
    return (word ^ kAsciiZeros) & ~((non_digits >> 7) * 0xFF);
}

// Weights laid out for LaneSum: four 16-bit lanes, in reverse order, so that one
// multiplication gathers the four products in the top lane.
constexpr std::uint64_t LaneWeights(unsigned w0, unsigned w1, unsigned w2, unsigned w3) noexcept {
    return std::uint64_t{w0} << 48 | std::uint64_t{w1} << 32 | std::uint64_t{w2} << 16 |
           std::uint64_t{w3};
}
// Bytes 0..7: weights 7 6 5 4 3 2 7 6, split into even and odd bytes.
constexpr std::uint64_t kLowWeightsEven =
    LaneWeights(kWeights[0], kWeights[2], kWeights[4], kWeights[6]);
constexpr std::uint64_t kLowWeightsOdd =
    LaneWeights(kWeights[1], kWeights[3], kWeights[5], kWeights[7]);
// Bytes 8..12, with byte 8 in lane 0: weights 5 4 3 2, and the check digit counts nothing.
constexpr std::uint64_t kHighWeightsEven = LaneWeights(kWeights[8], kWeights[10], 0, 0);
constexpr std::uint64_t kHighWeightsOdd = LaneWeights(kWeights[9], kWeights[11], 0, 0);

// Sum of digit times weight over the byte lanes of `digits` (each 0..9). Every 16-bit lane of
// the products stays below 4 * 9 * 7, so no carry crosses lanes.
constexpr unsigned LaneSum(std::uint64_t digits, std::uint64_t even_weights,
                           std::uint64_t odd_weights) noexcept {
    constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FF;
    const std::uint64_t even = digits & kEvenBytes;
    const std::uint64_t odd = (digits >> 8) & kEvenBytes;
    return static_cast<unsigned>((even * even_weights) >> 48) +
           static_cast<unsigned>((odd * odd_weights) >> 48);
}

constexpr unsigned Lane(std::uint64_t word, unsigned byte) noexcept {
    return static_cast<unsigned>(word >> (8 * byte)) & 0xFFu;
}

}  // namespace

bool CheckByWords(std::string_view text) noexcept {
    // A branch, not arithmetic: a predicted branch lets the loads below start at once.
    if (text.size() != kNumberLength) {
        return false;
    }
    const char* const bytes = text.data();
    // Bytes 0..7 and 5..12 in two overlapping words.
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, bytes, sizeof low);
    std::memcpy(&high, bytes + 5, sizeof high);
    const std::uint64_t low_non_digits = NonDigitLanes(low);
    const std::uint64_t low_digits = DigitLanes(low, low_non_digits);
    const std::uint64_t high_digits = DigitLanes(high, NonDigitLanes(high));

    const unsigned sum = LaneSum(low_digits, kLowWeightsEven, kLowWeightsOdd) +
                         LaneSum(high_digits >> 24, kHighWeightsEven, kHighWeightsOdd);
    const bool check_digit_matches = Lane(high_digits, kCheckDigitAt - 5) == CheckValueOf(sum);

    // The lanes of the day, month and year.
    constexpr std::uint64_t kFieldLanes =
        (std::uint64_t{1} << 8 * (kYearField.at + kYearField.size)) - 1;
    const std::uint64_t field_non_digits = low_non_digits & kFieldLanes;
    const bool plain_fields = field_non_digits == 0;
    // Rare, so one branch: only where the check digit matches do odd bytes in the fields decide.
    if ((field_non_digits & (std::uint64_t{0} - check_digit_matches)) != 0) {
        return DateYearAndRegionPass(text);
    }
    const unsigned day = Lane(low_digits, 0) * 10 + Lane(low_digits, 1);
    const unsigned month = Lane(low_digits, 2) * 10 + Lane(low_digits, 3);
    const unsigned year3 =
        Lane(low_digits, 4) * 100 + Lane(low_digits, 5) * 10 + Lane(low_digits, 6);
    return static_cast<bool>(
        static_cast<unsigned>(check_digit_matches) & static_cast<unsigned>(plain_fields) &
        static_cast<unsigned>(PlainFieldsPass(day, month, year3, Lane(low_digits, 7))));
}

}  // namespace kvor::internal
