// The lines of the batch report, put together in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvor {

// Bytes a report line needs besides its text, as room for the functions below.
inline constexpr std::size_t kReportLineRoom = 48;

// Puts "    1. 0101990000000" and CR LF at `out`: the line number right-aligned in 5 places,
// ". ", the text. Needs text.size() + kReportLineRoom bytes of room and may scribble on all of
// them; returns the end of the line.
char* PutPassingLine(char* out, std::int32_t line_number, std::string_view text) noexcept;

// Puts "    2. 1234567890123 (?) ( 1)" and CR LF at `out`: as a passing line, then " (?) (", the
// failure number right-aligned in 2 places, ")". Wider numbers are written in full in both.
char* PutFailingLine(char* out, std::int32_t line_number, std::string_view text,
                     std::int32_t failure_number) noexcept;

// The pieces of a line, for a text too long to be put together in memory: the start
// "    1. ", and the end after the text, CR LF or " (?) ( 1)" and CR LF. Each needs
// kReportLineRoom bytes of room.
char* PutLineStart(char* out, std::int32_t line_number) noexcept;
char* PutPassingEnd(char* out) noexcept;
char* PutFailureEnd(char* out, std::int32_t failure_number) noexcept;

}  // namespace kvor
