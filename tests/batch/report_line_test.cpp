#include "batch/report_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kvor {
namespace {

constexpr std::int64_t kMost32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();

std::string Line(std::int64_t line_number, std::string_view text,
                 std::optional<std::int64_t> failure_number) {
    std::vector<char> room(text.size() + kReportLineRoom);
    const RunningNumber start = LineStart(line_number);
    char* end = failure_number
                    ? PutFailingLine(room.data(), start, text, FailureEnd(*failure_number))
                    : PutPassingLine(room.data(), start, text);
    return {room.data(), end};
}

// The pieces as a line too long to be put together in memory is written.
std::string Pieces(std::int64_t line_number, std::string_view text,
                   std::optional<std::int64_t> failure_number) {
    std::string line(LineStart(line_number).Text());
    line += text;
    line += failure_number ? FailureEnd(*failure_number).Text() : kPassingEnd;
    return line;
}

TEST(ReportLine, NumbersRightAlignedAndNeverCut) {
    const struct {
        std::int64_t line_number;
        std::string_view text;
        std::optional<std::int64_t> failure_number;
        std::string_view line;
    } cases[] = {
        {1, "0101990000000", {}, "    1. 0101990000000\r\n"},
        {2, "1234567890123", 1, "    2. 1234567890123 (?) ( 1)\r\n"},
        {3, "", 2, "    3.  (?) ( 2)\r\n"},
        {4, "0101990000000 ", 3, "    4. 0101990000000  (?) ( 3)\r\n"},
        {10, "1234567", {}, "   10. 1234567\r\n"},
        {99999, "12345678", 99, "99999. 12345678 (?) (99)\r\n"},
        {100000, "1234567890123456", 100, "100000. 1234567890123456 (?) (100)\r\n"},
        {123456, "12345678901234567", {}, "123456. 12345678901234567\r\n"},
        {99999999, "x", 99999999, "99999999. x (?) (99999999)\r\n"},
        {100000000, "x", 100000000, "100000000. x (?) (100000000)\r\n"},
        {kMost32, "x", kMost32, "2147483647. x (?) (2147483647)\r\n"},
        // Past 2^31 - 1 the counts go on in 64 bits, the fields widening.
        {kMost32 + 3, "x", kMost32 + 1, "2147483650. x (?) (2147483648)\r\n"},
        {kMost, "x", kMost, "9223372036854775807. x (?) (9223372036854775807)\r\n"},
        {-5, "x", -5, "   -5. x (?) (-5)\r\n"},
        {0, "x", 0, "    0. x (?) ( 0)\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        EXPECT_EQ(Line(c.line_number, c.text, c.failure_number), c.line);
        EXPECT_EQ(Pieces(c.line_number, c.text, c.failure_number), c.line);
    }
}

}  // namespace
}  // namespace kvor
