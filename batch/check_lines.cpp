#include "batch/check_lines.h"

#include <cstddef>
#include <span>

#include "batch/plain_line.h"
#include "batch/plain_lines.h"
#include "batch/report_line.h"
#include "check/citizen_number.h"

namespace kvor {
namespace {

// The two counters as the report's text of them (see RunningNumber).
struct Counters {
    RunningNumber start;
    RunningNumber end;
};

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
    const char* Limit() const noexcept { return limit_; }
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

// Cuts the report back to `line_start`, the end of its last whole line, and throws the error
// being handled; when the cut fails, the error says so.
[[noreturn]] void CutBackAndThrow(TextWriter& report, std::uint64_t line_start) {
    if (const int cut_error = report.CutBack(line_start); cut_error != 0) {
        try {
            throw;
        } catch (const IoError& error) {
            throw IoError(error, report.FileName(), cut_error);
        }
    }
    throw;
}

// A line that the reader gives in pieces, `text` being the first: it goes to the report piece
// by piece. Such a line is longer than any number, so it fails; it is counted as failing once
// it has been read to its end.
void StreamLongLine(CrLineReader& input, TextWriter& report, Counters& counters,
                    std::string_view text) {
    const std::uint64_t line_start = report.Position();
    try {
        report.Write(counters.start.Text());
        report.Write(text);
        while (input.LineGoesOn()) {
            report.Write(input.ReadLine());
        }
    } catch (...) {
        CutBackAndThrow(report, line_start);
    }
    counters.end.Next();
    report.Write(counters.end.Text());
}

// Writes one report line at the cursor, making room first, or straight through when it does
// not fit the report's buffer.
void PutLine(ReportCursor& cursor, const Counters& counters, std::string_view text, bool passing) {
    if (!cursor.MakeRoom(text.size() + kReportLineRoom)) {
        TextWriter& direct = cursor.Report();
        direct.Write(counters.start.Text());
        direct.Write(text);
        direct.Write(passing ? kPassingEnd : counters.end.Text());
        return;
    }
    char* const out = cursor.Out();
    cursor.Advance(passing ? PutPassingLine(out, counters.start, text)
                           : PutFailingLine(out, counters.start, text, counters.end));
}

// The next line after `text`, which ended with a carriage return, looks plain to
// CheckPlainLine: then the buffered lines' loop hands over to the plain lines' loop.
bool NextLooksPlain(std::string_view text) noexcept {
    const char* next = text.data() + text.size() + 1;
    next += *next == '\n';
    return CheckPlainLine(next) != PlainLine::kOther;
}

// The counters and the cursor held in locals while a loop runs over the lines that the reader
// holds whole, which the report lines written cannot overlap, so that the compiler keeps them in
// registers; put back before anything that may fail and when the loop ends.
class LocalState {
  public:
    LocalState(ReportCursor& cursor, Counters& counters) noexcept
        : start(counters.start),
          end(counters.end),
          out(cursor.Out()),
          limit(cursor.Limit()),
          cursor_(cursor),
          counters_(counters) {}
    LocalState(const LocalState&) = delete;
    LocalState& operator=(const LocalState&) = delete;

    void PutBack() noexcept {
        counters_.start = start;
        counters_.end = end;
        cursor_.Advance(out);
    }
    void Reload() noexcept {
        out = cursor_.Out();
        limit = cursor_.Limit();
    }
    std::size_t Room() const noexcept { return static_cast<std::size_t>(limit - out); }

    RunningNumber start;
    RunningNumber end;
    char* out;
    const char* limit;

  private:
    ReportCursor& cursor_;
    Counters& counters_;
};

// The other lines that the reader holds whole, until a plain line comes.
void CheckBufferedLines(CrLineReader& input, ReportCursor& cursor, Counters& counters) {
    LocalState local(cursor, counters);
    try {
        input.ReadBufferedLines([&](std::string_view text) {
            local.start.Next();
            const bool passing = CheckCitizenNumber(text);
            if (!passing) {
                local.end.Next();
            }
            if (local.Room() < text.size() + kReportLineRoom) {
                local.PutBack();
                PutLine(cursor, counters, text, passing);
                local.Reload();
            } else {
                local.out = passing ? PutPassingLine(local.out, local.start, text)
                                    : PutFailingLine(local.out, local.start, text, local.end);
            }
            // Only a line ended by a carriage return has a next one to look at.
            return text.data()[text.size()] != '\r' || !NextLooksPlain(text);
        });
    } catch (...) {
        local.PutBack();
        throw;
    }
    local.PutBack();
}

}  // namespace

void CheckLines(CrLineReader& input, TextWriter& report, std::int64_t& line_count,
                std::int64_t& invalid_count, PlainLinesLoop loop, CountsSoFar so_far) {
    line_count = 0;
    invalid_count = 0;
    Counters counters{LineStart(so_far.lines), FailureEnd(so_far.failing)};
    report.KeepWholeLines(kPassingEnd);  // the texts hold no CR: CR LF ends every report line
    {
        ReportCursor cursor(report);
        for (;;) {
            // The fast path cannot fail, so the end-of-input test, the count and the reading of
            // every other line still go in this order, also when reading the line fails.
            cursor.Advance(ReportPlainLines(loop, input, cursor.Out(), cursor.Limit(),
                                            counters.start, counters.end));
            CheckBufferedLines(input, cursor, counters);
            if (input.AtEnd()) {
                break;
            }
            counters.start.Next();
            const std::string_view text = input.ReadLine();
            if (input.LineGoesOn()) {
                StreamLongLine(input, cursor.Report(), counters, text);
                continue;
            }
            const bool passing = CheckCitizenNumber(text);
            if (!passing) {
                counters.end.Next();
            }
            PutLine(cursor, counters, text, passing);
        }
    }
    line_count = counters.start.Value();
    invalid_count = counters.end.Value();
}

}  // namespace kvor
