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
char* ReportOneByOne(CrLineReader& input, char* out, const char* limit, RunningNumber& line_start,
                     RunningNumber& failure_end) noexcept {
    static_assert(kPlainLook <= CrLineReader::kTakeLook);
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
KVOR_AVX2 __m256i EachHalf(const std::uint8_t (&bytes)[16]) noexcept {
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// For each set of failing lines among four (bit i for line i), 16 bytes of ones for each line
// that fails: one load gives what a failure count adds for a line.
struct FailMaskTable {
    alignas(16) std::uint8_t masks[16][4][16] = {};
};
constexpr FailMaskTable MakeFailMasks() noexcept {
    FailMaskTable table;
    for (std::size_t fails = 0; fails < 16; ++fails) {
        for (std::size_t line = 0; line < 4; ++line) {
            for (std::uint8_t& byte : table.masks[fails][line]) {
                byte = (fails >> line & 1) != 0 ? 0xFF : 0;
            }
        }
    }
    return table;
}
constexpr FailMaskTable kFailMasks = MakeFailMasks();

KVOR_AVX2 inline __m128i FailMask(std::size_t fails, std::size_t line) noexcept {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(kFailMasks.masks[fails][line]));
}

// Four lines at a time, in two 256-bit registers, shape and check for all four at once.
KVOR_AVX2 char* ReportFourByFour(CrLineReader& input, char* out, const char* limit,
                                 RunningNumber& line_start, RunningNumber& failure_end) noexcept {
    constexpr std::size_t kGroup = 4;
    static_assert(kGroup * kPlainLineSize + 1 <= CrLineReader::kTakeLook);
    // The shape of a plain line (kPlainShape) for two lines at once.
    const __m256i shape = EachHalf(kPlainShape.base);
    const __m256i most = EachHalf(kPlainShape.most);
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

    // How many of the four lines at `at` are plain, and which of those pass. Looked at one
    // group ahead of the one being written: the writing of a group hangs on its answers, which
    // take long to work out, so they are ready by the time it starts.
    struct Group {
        std::size_t lines;
        unsigned passes;
    };
    const auto look = [&](const char* at) KVOR_AVX2 {
        const __m256i first = excess(at);
        const __m256i second = excess(at + 2 * kPlainLineSize);
        // Lines up to the first that is not plain (16 bits a line, byte 15's always set).
        const std::uint64_t shapes = plain(first) | std::uint64_t{plain(second)} << 32;
        return Group{static_cast<std::size_t>(std::countr_zero(~shapes)) / 16,
                     internal::CheckFourInWideRegisters(first, second)};
    };

    RegisterNumber start(line_start);
    RegisterNumber end(failure_end);
    const std::string_view unread = input.Unread();
    const char* bytes = unread.data();
    const char* const stop = bytes + unread.size();
    // Passing and failing lines are written alike, with no branch on which they are: the
    // failure number goes after the digits of every line, over the CR LF read with them where
    // the line fails and past it where it passes.
    const auto put_line = [&](std::size_t i, std::size_t failing, __m128i fail_mask) KVOR_AVX2 {
        start.Next(line_start);
        end.NextIf(failing != 0, fail_mask, failure_end);
        char* const number = start.PutShort(out);
        std::memcpy(number, bytes + i * kPlainLineSize, kPlainLook);
        char* const end_at = number + kPlainLineSize - 2 * failing;
        end.Put(end_at);
        out = end_at + (end.Size() & (std::size_t{0} - failing));
    };
    Group group = bytes < stop ? look(bytes) : Group{0, 0};
    while (group.lines != 0 && static_cast<std::size_t>(limit - out) >= kGroup * kPlainLineRoom) {
        const char* const next = bytes + group.lines * kPlainLineSize;
        const Group next_group = group.lines == kGroup && next < stop ? look(next) : Group{0, 0};
        if (group.lines == kGroup) {
            const std::size_t fails = ~group.passes & 0xF;
            put_line(0, fails & 1, FailMask(fails, 0));
            put_line(1, fails >> 1 & 1, FailMask(fails, 1));
            put_line(2, fails >> 2 & 1, FailMask(fails, 2));
            put_line(3, fails >> 3 & 1, FailMask(fails, 3));
        } else {
            for (std::size_t i = 0; i < group.lines; ++i) {
                const std::size_t failing = ~group.passes >> i & 1;
                put_line(i, failing, FailMask(failing, 0));
            }
        }
        bytes = next;
        group = next_group;
    }
    input.Consume(static_cast<std::size_t>(bytes - unread.data()));
    start.Sync(line_start);
    end.Sync(failure_end);
    return out;
}

#endif

}  // namespace

char* ReportPlainLines(PlainLinesLoop loop, CrLineReader& input, char* out, const char* limit,
                       RunningNumber& line_start, RunningNumber& failure_end) noexcept {
#if defined(KVOR_HAS_WIDE_CHECK)
    // The wide loop writes a line number with one 16-byte store (RegisterNumber::PutShort),
    // which holds numbers below 10^14, far beyond any file of this age. A call adds fewer lines
    // than the report's buffer holds, so the other loop takes over well before.
    constexpr std::int64_t kShortLineNumbers = 10'000'000'000'000;
    if (loop == PlainLinesLoop::kBest && internal::HasWideCheck() &&
        line_start.Value() < kShortLineNumbers) {
        return ReportFourByFour(input, out, limit, line_start, failure_end);
    }
#else
    static_cast<void>(loop);
#endif
    return ReportOneByOne(input, out, limit, line_start, failure_end);
}

}  // namespace kvor
