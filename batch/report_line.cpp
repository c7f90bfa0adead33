#include "batch/report_line.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace kvor {
namespace {

constexpr std::size_t kLineNumberWidth = 5;
constexpr std::size_t kFailureNumberWidth = 2;
constexpr std::string_view kAfterLineNumber = ". ";
constexpr std::string_view kFailureMark = " (?) (";
constexpr std::string_view kAfterFailureNumber = ")";
constexpr std::string_view kLineEnd = "\r\n";

constexpr std::size_t kMostDigits = 11;  // "-2147483648"
// PutNumber may store this many bytes, of which only the number's count.
constexpr std::size_t kNumberRoom = std::max<std::size_t>(kMostDigits, 8);
// Room a line needs around its text.
constexpr std::size_t kRoomAround = kNumberRoom + kAfterLineNumber.size() + kFailureMark.size() +
                                    kNumberRoom + kAfterFailureNumber.size() + kLineEnd.size();

constexpr std::uint64_t kZeros = 0x3030303030303030;          // "00000000"
constexpr std::uint64_t kZerosToBlanks = 0x1010101010101010;  // '0' - ' ' in every byte

char* Put(char* out, std::string_view bytes) noexcept {
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

// Copies a short text with two fixed-size moves instead of a call to memcpy: most report lines
// hold a 13-byte number.
char* PutText(char* out, std::string_view text) noexcept {
    const std::size_t size = text.size();
    if (size >= 8 && size <= 16) {
        std::memcpy(out, text.data(), 8);
        std::memcpy(out + size - 8, text.data() + size - 8, 8);
    } else {
        std::memcpy(out, text.data(), size);
    }
    return out + size;
}

// The eight decimal digits of `value` (below 10^8) as byte values 0 to 9, the most significant
// in the lowest byte, that is first in memory. Divides by 10^4, 10^2 and 10 in all lanes at once.
std::uint64_t EightDigits(std::uint32_t value) noexcept {
    const std::uint64_t quarters = (value / 10000) | (std::uint64_t{value % 10000} << 32);
    const std::uint64_t high_pairs = ((quarters * 10486) >> 20) & 0x0000007F0000007F;
    const std::uint64_t pairs = (quarters - 100 * high_pairs) << 16 | high_pairs;
    std::uint64_t digits = ((pairs * 103) >> 10) & 0x000F000F000F000F;
    digits += (pairs - 10 * digits) << 8;
    return digits;
}

// How many digits `value` (below 10^8) has. Decided by comparisons, apart from the digits
// themselves, so the place of what follows a number is known before its digits are.
std::size_t DigitCount(std::uint32_t value) noexcept {
    return 1 + std::size_t{value >= 10} + std::size_t{value >= 100} + std::size_t{value >= 1000} +
           std::size_t{value >= 10'000} + std::size_t{value >= 100'000} +
           std::size_t{value >= 1'000'000} + std::size_t{value >= 10'000'000};
}

// Writes `value` right-aligned in `width` places (at most 8), padded with blanks, never cut.
// May store up to kNumberRoom bytes; the ones past the returned end are left for the caller to
// overwrite. Formatted by hand because this runs twice per line on files of millions of lines.
char* PutNumber(char* out, std::int32_t value, std::size_t width) noexcept {
    // The digits are built in a 64-bit word whose lowest byte goes first to memory.
    if (std::endian::native == std::endian::little && value >= 0 && value < 100'000'000) {
        const auto magnitude = static_cast<std::uint32_t>(value);
        const std::size_t count = DigitCount(magnitude);
        const std::size_t shown = std::max(count, width);
        // Leading zeros become blanks.
        const std::uint64_t blanks = count == 8 ? 0 : kZerosToBlanks >> (8 * count);
        const std::uint64_t text = (EightDigits(magnitude) + kZeros - blanks) >> (8 * (8 - shown));
        std::memcpy(out, &text, 8);
        return out + shown;
    }
    char digits[kMostDigits];
    char* const end = digits + kMostDigits;
    char* first = end;
    std::uint32_t magnitude =
        value < 0 ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        *--first = '-';
    }
    const auto length = static_cast<std::size_t>(end - first);
    for (std::size_t i = length; i < width; ++i) {
        *out++ = ' ';
    }
    std::memcpy(out, first, length);
    return out + length;
}

}  // namespace

static_assert(kReportLineRoom >= kRoomAround);

char* PutLineStart(char* out, std::int32_t line_number) noexcept {
    return Put(PutNumber(out, line_number, kLineNumberWidth), kAfterLineNumber);
}

char* PutFailureEnd(char* out, std::int32_t failure_number) noexcept {
    out = Put(out, kFailureMark);
    out = PutNumber(out, failure_number, kFailureNumberWidth);
    out = Put(out, kAfterFailureNumber);
    return Put(out, kLineEnd);
}

char* PutPassingEnd(char* out) noexcept {
    return Put(out, kLineEnd);
}

char* PutPassingLine(char* out, std::int32_t line_number, std::string_view text) noexcept {
    return PutPassingEnd(PutText(PutLineStart(out, line_number), text));
}

char* PutFailingLine(char* out, std::int32_t line_number, std::string_view text,
                     std::int32_t failure_number) noexcept {
    return PutFailureEnd(PutText(PutLineStart(out, line_number), text), failure_number);
}

}  // namespace kvor
