#include "batch/plain_lines.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "batch/plain_line.h"
#include "batch/register_number.h"
#include "batch/report_line.h"
#include "check/internal/wide_check.h"

namespace kvor {
namespace {

// One line at a time, from one 16-byte look at each. The counters are held in registers
// meanwhile (RegisterNumber), which the report bytes written cannot overlap.
char* ReportOneByOne(TextReader& input, char* out, const char* limit, RunningNumber& line_start,
                     RunningNumber& failure_end) noexcept {
    static_assert(kPlainLook <= TextReader::kTakeLook);
    RegisterNumber start(line_start);
    RegisterNumber end(failure_end);
    const std::string_view unread = input.Unread();
    const char* bytes = unread.data();
    const char* const stop = bytes + unread.size();
    while (bytes < stop && static_cast<std::size_t>(limit - out) >= kPlainLineRoom) {
        const PlainLine line = CheckPlainLine(bytes);
        if (line == PlainLine::kOther) {
            break;
        }
        start.Next(line_start);
        if (line == PlainLine::kPassing) {
            out = PutPlainPassingLine(out, start, bytes);
        } else {
            end.Next(failure_end);
            out = PutPlainFailingLine(out, start, bytes, end);
        }
        bytes += kPlainLineSize;
    }
    input.Consume(static_cast<std::size_t>(bytes - unread.data()));
    start.Sync(line_start);
    end.Sync(failure_end);
    return out;
}

#if defined(KVOR_HAS_WIDE_CHECK)

// The same 16 bytes in both halves of a 256-bit register.
template <typename... Bytes>
KVOR_AVX2 __m256i EachHalf(Bytes... bytes) noexcept {
    static_assert(sizeof...(bytes) == 16);
    return _mm256_broadcastsi128_si256(_mm_setr_epi8(static_cast<char>(bytes)...));
}

// Four lines at a time, in two 256-bit registers, shape and check for all four at once. Passing and
// failing lines are written alike, with no branch on which they are.
KVOR_AVX2 char* ReportFourByFour(TextReader& input, char* out, const char* limit,
                                 RunningNumber& line_start, RunningNumber& failure_end) noexcept {
    constexpr std::size_t kGroup = 4;
    constexpr std::size_t kDigits = kPlainLineSize - kPassingEnd.size();
    static_assert(kGroup * kPlainLineSize + 1 <= TextReader::kTakeLook);
    // Bytes less what a plain line has there, and the most they may exceed it by (byte 15 is
    // the next line's).
    const __m256i shape =
        EachHalf('0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '\r', '\n', 0);
    const __m256i most = EachHalf(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, -1);
    const auto excess = [&shape](const char* first) KVOR_AVX2 {
        const __m256i two = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + kPlainLineSize)), 1);
        return _mm256_sub_epi8(two, shape);
    };
    const auto plain = [&most](__m256i excess) KVOR_AVX2 {
        return static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(excess, most), excess)));
    };
    // A passing line's end, and the first two bytes of a failing one's, which go over it.
    std::uint16_t passing_end = 0;
    std::uint16_t failing_start = 0;
    std::memcpy(&passing_end, kPassingEnd.data(), sizeof passing_end);
    std::memcpy(&failing_start, failure_end.Text().data(), sizeof failing_start);

    RegisterNumber start(line_start);
    RegisterNumber end(failure_end);
    const std::string_view unread = input.Unread();
    const char* bytes = unread.data();
    const char* const stop = bytes + unread.size();
    while (bytes < stop && static_cast<std::size_t>(limit - out) >= kGroup * kPlainLineRoom) {
        const __m256i first = excess(bytes);
        const __m256i second = excess(bytes + 2 * kPlainLineSize);
        // Lines up to the first that is not plain (16 bits a line, byte 15's always set).
        const std::uint64_t shapes = plain(first) | std::uint64_t{plain(second)} << 32;
        const auto lines = static_cast<std::size_t>(std::countr_zero(~shapes)) / 16;
        if (lines == 0) {
            break;
        }
        const unsigned passes = internal::CheckFourInWideRegisters(first, second);
        // Most often four lines that all pass.
        if (lines == kGroup && passes == 0xF) {
            for (std::size_t i = 0; i < kGroup; ++i) {
                start.Next(line_start);
                out = PutPlainPassingLine(out, start, bytes + i * kPlainLineSize);
            }
        } else {
            for (std::size_t i = 0; i < lines; ++i) {
                const bool passing = (passes >> i & 1) != 0;
                start.Next(line_start);
                end.NextIf(!passing, failure_end);
                char* const number = start.Put(out);
                std::memcpy(number, bytes + i * kPlainLineSize, kPlainLook);
                char* const after = number + kDigits;
                end.Put(after);
                // Chosen by masks: which lines fail follows no pattern a processor can predict.
                const std::size_t all = std::size_t{0} - passing;
                const auto line_end = static_cast<std::uint16_t>(
                    failing_start ^ ((passing_end ^ failing_start) & all));
                std::memcpy(after, &line_end, sizeof line_end);
                out = after + (end.Size() ^ ((kPassingEnd.size() ^ end.Size()) & all));
            }
        }
        bytes += lines * kPlainLineSize;
    }
    input.Consume(static_cast<std::size_t>(bytes - unread.data()));
    start.Sync(line_start);
    end.Sync(failure_end);
    return out;
}

#endif

}  // namespace

char* ReportPlainLines(PlainLinesLoop loop, TextReader& input, char* out, const char* limit,
                       RunningNumber& line_start, RunningNumber& failure_end) noexcept {
#if defined(KVOR_HAS_WIDE_CHECK)
    if (loop == PlainLinesLoop::kBest && internal::HasWideCheck()) {
        return ReportFourByFour(input, out, limit, line_start, failure_end);
    }
#else
    static_cast<void>(loop);
#endif
    return ReportOneByOne(input, out, limit, line_start, failure_end);
}

}  // namespace kvor
