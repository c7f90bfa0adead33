#include "batch/report_line.h"

namespace kvor {
namespace {

constexpr std::size_t kLineNumberWidth = 5;
constexpr std::string_view kAfterLineNumber = ". ";
constexpr std::size_t kFailureNumberWidth = 2;
constexpr std::string_view kFailureMark = " (?) (";
constexpr std::string_view kAfterFailureNumber = ")\r\n";

// The widest line start, the text, then a whole Put() of the line's end.
static_assert(RunningNumber::kMostPlaces + kAfterLineNumber.size() + RunningNumber::kRoom <=
              kReportLineRoom);

}  // namespace

RunningNumber LineStart(std::int64_t line_number) noexcept {
    return RunningNumber("", kLineNumberWidth, kAfterLineNumber, line_number);
}

RunningNumber FailureEnd(std::int64_t failure_number) noexcept {
    return RunningNumber(kFailureMark, kFailureNumberWidth, kAfterFailureNumber, failure_number);
}

}  // namespace kvor
