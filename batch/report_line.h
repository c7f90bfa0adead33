// The lines of the batch report, put together in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "batch/plain_line.h"
#include "batch/running_number.h"

namespace kvor {

// The start of a report line, "    1. ": the line number right-aligned in 5 places and ". ".
RunningNumber LineStart(std::int64_t line_number) noexcept;

// The end of a failing line, " (?) ( 1)" and CR LF: the failure number right-aligned in 2
// places. A passing line ends with kPassingEnd alone.
RunningNumber FailureEnd(std::int64_t failure_number) noexcept;
inline constexpr std::string_view kPassingEnd = "\r\n";

// Bytes a report line needs besides its text, as room for the functions below.
inline constexpr std::size_t kReportLineRoom = 56;

namespace internal {

// Copies a short text with two fixed-size moves instead of a call to memcpy: most report lines
// hold a 13-byte number.
inline char* PutText(char* out, std::string_view text) noexcept {
    const std::size_t size = text.size();
    if (size >= 8 && size <= 16) {
        std::memcpy(out, text.data(), 8);
        std::memcpy(out + size - 8, text.data() + size - 8, 8);
    } else {
        std::memcpy(out, text.data(), size);
    }
    return out + size;
}

}  // namespace internal

// Puts "    1. 0101990000000" and CR LF at `out`: `start`, the text, kPassingEnd. Needs
// text.size() + kReportLineRoom bytes of room and may scribble on all of them; returns the end of
// the line. Inline, as this runs once per line on files of millions of lines.
inline char* PutPassingLine(char* out, const RunningNumber& start, std::string_view text) noexcept {
    out = internal::PutText(start.Put(out), text);
    std::memcpy(out, kPassingEnd.data(), kPassingEnd.size());
    return out + kPassingEnd.size();
}

// Puts "    2. 1234567890123 (?) ( 1)" and CR LF at `out`: `start`, the text, `end`. As above.
inline char* PutFailingLine(char* out, const RunningNumber& start, std::string_view text,
                            const RunningNumber& end) noexcept {
    return end.Put(internal::PutText(start.Put(out), text));
}

// The same for a plain line as CheckPlainLine() found it at `line`: its 13 digits, and for a
// passing line the CR LF read with them, go in one 16-byte move. Needs kPlainLineRoom bytes.
// `Number` is a RunningNumber or anything else that Put()s the same text (RegisterNumber).
inline constexpr std::size_t kPlainLineRoom = kPlainLook + kReportLineRoom;
template <typename Number>
char* PutPlainPassingLine(char* out, const Number& start, const char* line) noexcept {
    out = start.Put(out);
    std::memcpy(out, line, kPlainLook);
    return out + kPlainLineSize;
}
template <typename Number>
char* PutPlainFailingLine(char* out, const Number& start, const char* line,
                          const Number& end) noexcept {
    out = start.Put(out);
    std::memcpy(out, line, kPlainLook);
    return end.Put(out + kPlainLineSize - kPassingEnd.size());
}

}  // namespace kvor
