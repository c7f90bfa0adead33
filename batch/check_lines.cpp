#include "batch/check_lines.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "batch/batch_check.h"
#include "batch/report_line.h"
#include "check/citizen_number.h"

namespace kvor {
namespace {

// The counters are 32-bit and wrap around past 2^31 - 1 lines, printing negative numbers, without
// the undefined behaviour of signed overflow.
std::int32_t Next(std::int32_t count) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 1U);
}

// Report lines are put together straight in the report's buffer. The place to put the next one
// is kept here, in what the compiler can hold in registers, and handed to the report only when
// the buffer runs short or the loop ends, so every finished line reaches the report also when
// an error ends the loop.
class ReportCursor {
  public:
    explicit ReportCursor(TextWriter& report) : report_(report) { Renew(0); }
    ReportCursor(const ReportCursor&) = delete;
    ReportCursor& operator=(const ReportCursor&) = delete;
    ~ReportCursor() { Hand(); }

    // A place with room for `size` bytes; `size` must not exceed the report's buffer.
    char* Room(std::size_t size) {
        if (static_cast<std::size_t>(limit_ - out_) < size) {
            Renew(size);
        }
        return out_;
    }
    void Advance(char* end) noexcept { out_ = end; }

    // Hands the lines put so far to the report, for writing to it directly; the next Room()
    // then starts afresh after what was written.
    TextWriter& Report() noexcept {
        Hand();
        limit_ = out_;
        return report_;
    }

  private:
    void Hand() noexcept {
        report_.Commit(static_cast<std::size_t>(out_ - start_));
        start_ = out_;
    }
    void Renew(std::size_t size) {
        Hand();
        const std::span<char> room = report_.Reserve(size);
        start_ = out_ = room.data();
        limit_ = room.data() + room.size();
    }

    TextWriter& report_;
    char* start_ = nullptr;
    char* out_ = nullptr;
    char* limit_ = nullptr;
};

// A line too long for the report's buffer: its text is written straight through.
void WriteLongLine(TextWriter& report, std::int32_t line_number, std::string_view text,
                   bool passing, std::int32_t failure_number) {
    char piece[kReportLineRoom];
    report.Write({piece, static_cast<std::size_t>(PutLineStart(piece, line_number) - piece)});
    report.Write(text);
    char* const end = passing ? PutPassingEnd(piece) : PutFailureEnd(piece, failure_number);
    report.Write({piece, static_cast<std::size_t>(end - piece)});
}

}  // namespace

void CheckLines(TextReader& input, TextWriter& report) {
    std::int32_t lines = 0;
    std::int32_t failures = 0;
    LineCount = lines;
    InvalidCount = failures;
    ReportCursor cursor(report);
    while (!input.AtEnd()) {
        lines = Next(lines);
        LineCount = lines;
        const std::string_view text = input.ReadLine();
        const bool passing = CheckCitizenNumber(text);
        if (!passing) {
            failures = Next(failures);
            InvalidCount = failures;
        }
        if (text.size() + kReportLineRoom > report.BufferSize()) {
            WriteLongLine(cursor.Report(), lines, text, passing, failures);
            continue;
        }
        char* const out = cursor.Room(text.size() + kReportLineRoom);
        cursor.Advance(passing ? PutPassingLine(out, lines, text)
                               : PutFailingLine(out, lines, text, failures));
    }
}

}  // namespace kvor
