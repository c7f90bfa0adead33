#include "batch/check_lines.h"

#include <cstddef>
#include <optional>
#include <span>

#include "batch/batch_check.h"
#include "batch/report_line.h"
#include "check/citizen_number.h"

namespace kvor {
namespace {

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

    // Whether the report's buffer has room for `size` more bytes at Out(), after writing it out
    // if need be; false when `size` exceeds the whole buffer.
    bool MakeRoom(std::size_t size) {
        if (static_cast<std::size_t>(limit_ - out_) >= size) {
            return true;
        }
        if (size > report_.BufferSize()) {
            return false;
        }
        Renew(size);
        return true;
    }
    char* Out() const noexcept { return out_; }
    void Advance(char* end) noexcept { out_ = end; }

    // Hands the lines put so far to the report, for writing to it directly; the next MakeRoom()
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
void WriteLongLine(TextWriter& report, const RunningNumber& start, std::string_view text,
                   bool passing, const RunningNumber& end) {
    report.Write(start.Text());
    report.Write(text);
    report.Write(passing ? kPassingEnd : end.Text());
}

}  // namespace

void CheckLines(TextReader& input, TextWriter& report) {
    // The line and failure numbers are kept as the report's text of them (see RunningNumber).
    RunningNumber start = LineStart(0);
    RunningNumber end = FailureEnd(0);
    LineCount = start.Value();
    InvalidCount = end.Value();
    ReportCursor cursor(report);
    for (;;) {
        // Most lines come from the fast path, which cannot fail, so the end-of-input test, the
        // count and the reading still go in this order, also when reading the line fails.
        const std::optional<std::string_view> buffered = input.ReadBufferedLine();
        if (!buffered && input.AtEnd()) {
            break;
        }
        start.Next();
        LineCount = start.Value();
        const std::string_view text = buffered ? *buffered : input.ReadLine();
        const bool passing = CheckCitizenNumber(text);
        if (!passing) {
            end.Next();
            InvalidCount = end.Value();
        }
        if (!cursor.MakeRoom(text.size() + kReportLineRoom)) {
            WriteLongLine(cursor.Report(), start, text, passing, end);
            continue;
        }
        char* const out = cursor.Out();
        cursor.Advance(passing ? PutPassingLine(out, start, text)
                               : PutFailingLine(out, start, text, end));
    }
}

}  // namespace kvor
