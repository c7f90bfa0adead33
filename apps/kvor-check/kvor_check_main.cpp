// kvor-check: checks citizen numbers given on the command line or on standard input and says,
// for each, why it fails or what it holds.
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/about/version_text.h"
#include "apps/kvor-check/number_answer.h"
#include "check/number_details.h"
#include "platform/io/any_end_line_reader.h"
#include "platform/io/command_line.h"
#include "platform/io/console_message.h"
#include "platform/io/console_pause.h"
#include "platform/io/standard_streams.h"
#include "platform/io/text_writer.h"
#include "platform/io/visible_text.h"

namespace {

constexpr int kAllValid = 0;
constexpr int kSomeInvalid = 1;
constexpr int kUsageOrReadError = 2;

// The answers to a block of standard input are handed to the writing thread at once, as the next
// read may wait. A read takes up to twice a block (the reader grows to keep an unfinished line)
// and an answer up to about seven times the bytes of its line (JSON), so the buffer holds all of
// a read's answers with room to spare: one hand-over per read, and the writing thread has a
// whole read's checking to write the last one.
constexpr std::size_t kOutputBufferSize = 64 * kvor::AnyEndLineReader::kDefaultBlockSize;

constexpr std::string_view kUsage =
    "Usage: kvor-check [--json] NUMBER...\n"
    "       kvor-check [--json] -\n"
    "       kvor-check --help | --version\n";

constexpr std::string_view kHelp =
    "Checks 13-digit citizen numbers (DDMMYYYRRBBBK) and prints one line per number, in order:\n"
    "  0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)\n"
    "  1234567890123: invalid (check digit)\n"
    "An invalid number names the first rule it fails: length, check digit, date, year, region.\n"
    "Each NUMBER is taken exactly as given; \"-\" reads the numbers from standard input, one a\n"
    "line (ended by CR LF, CR or LF). Put \"--\" before numbers that start with \"-\".\n"
    "\n"
    "  --json      one JSON object per line: number, valid, reason (null or the rule), and\n"
    "              for a valid number day, month, year, region, region_name (null when not\n"
    "              listed), serial and sex (\"male\" for serials 000-499, \"female\" for 500-999)\n"
    "  -h, --help  this text\n"
    "  --version   the version and the copyright\n"
    "\n"
    "Exit status: 0 when every number is valid, 1 when at least one is not,\n"
    "2 for a usage error or a read or write error.\n";

int UsageError(const std::string& problem) {
    kvor::WriteMessage(kvor::MessageStream::kError,
                       "kvor-check: " + problem + "\n" + std::string(kUsage));
    return kUsageOrReadError;
}

struct Arguments {
    bool json = false;
    bool help = false;
    bool version = false;
    bool from_input = false;
    std::vector<std::string> numbers;  // as 8-bit text
};

// Answers, put together straight in the output's buffer. For standard input a helper thread
// writes each buffer while the next one is filled: storing the answers costs about as much as
// finding them.
class Answers {
  public:
    Answers(bool json, kvor::TextWriter::Writing writing)
        : json_(json),
          output_(kvor::StandardOutput(), kvor::kStandardOutputName,
                  writing == kvor::TextWriter::Writing::kInBackground
                      ? kOutputBufferSize
                      : kvor::TextWriter::kDefaultBufferSize,
                  writing) {}

    // Answers a whole text, at once or, when it is long, piece by piece.
    void Answer(std::string_view text) { AnswerPart(text, false); }

    // Answers a line that comes in parts: `goes_on` says whether more of it follows.
    void AnswerPart(std::string_view part, bool goes_on) {
        if (!long_answer_ && !goes_on && part.size() <= kvor::AnyEndLineReader::kWholeLine) {
            AnswerWhole(part);
            return;
        }
        if (!long_answer_) {
            // More than kWholeLine bytes: a number of the wrong length.
            all_valid_ = false;
            long_answer_.emplace(json_);
            Put(kvor::LongTextAnswer::kEdgeRoom,
                [&](char* out) { return long_answer_->Start(out); });
        }
        for (std::size_t at = 0; at < part.size(); at += kPiece) {
            const std::string_view piece = part.substr(at, kPiece);
            Put(kvor::LongTextAnswer::PieceRoom(piece.size()),
                [&](char* out) { return long_answer_->Piece(out, piece); });
        }
        if (!goes_on) {
            Put(kvor::LongTextAnswer::kEdgeRoom, [&](char* out) { return long_answer_->End(out); });
            long_answer_.reset();
        }
    }

    // Hands every answer so far to the writing thread.
    void Flush() { output_.Flush(); }

    // Waits until every answer handed on is written, and reports a failed write.
    void Drain() { output_.Drain(); }

    void Close() { output_.Close(); }

    bool AllValid() const noexcept { return all_valid_; }

  private:
    // The most bytes of a long line answered in one step: their answer always fits the buffer.
    static constexpr std::size_t kPiece = kvor::AnyEndLineReader::kWholeLine;

    void AnswerWhole(std::string_view text) {
        if (!json_) {
            // The usual line, a valid number of 13 digits, needs no details.
            char* const out = output_.Reserve(kvor::AnswerRoom(13)).data();
            if (char* const end = kvor::PutPlainAnswerIfValidDigits(out, text)) {
                output_.Commit(static_cast<std::size_t>(end - out));
                return;
            }
        }
        const kvor::NumberDetails details = kvor::ExplainCitizenNumber(text);
        all_valid_ = all_valid_ && details.failed == kvor::FailedRule::kNone;
        Put(kvor::AnswerRoom(text.size()), [&](char* out) {
            return json_ ? kvor::PutJsonAnswer(out, text, details)
                         : kvor::PutPlainAnswer(out, text, details);
        });
    }

    // Puts what `put` puts, in at most `room` bytes, straight into the output's buffer.
    template <typename PutBytes>
    void Put(std::size_t room, PutBytes put) {
        char* const out = output_.Reserve(room).data();
        output_.Commit(static_cast<std::size_t>(put(out) - out));
    }

    bool json_;
    bool all_valid_ = true;
    std::optional<kvor::LongTextAnswer> long_answer_;  // while a long line's parts come
    kvor::TextWriter output_;
};

int Run(const Arguments& arguments) {
    // The numbers of a command line are few: no thread for them.
    Answers answers(arguments.json, arguments.from_input ? kvor::TextWriter::Writing::kInBackground
                                                         : kvor::TextWriter::Writing::kInCaller);
    if (arguments.from_input) {
        kvor::AnyEndLineReader input(kvor::StandardInput(), kvor::kStandardInputName);
        for (;;) {
            while (const auto line = input.NextLine()) {
                answers.AnswerPart(*line, input.LineGoesOn());
            }
            answers.Flush();
            if (input.LastReadWasShort()) {
                // The next read may wait (a pipe or a terminal): every answer so far is out
                // first, and a failed write is told now, not after the next line comes.
                answers.Drain();
            }
            if (!input.Fill()) {
                break;
            }
        }
        input.Close();
    } else {
        for (const std::string& number : arguments.numbers) {
            answers.Answer(number);
        }
    }
    answers.Close();
    return answers.AllValid() ? kAllValid : kSomeInvalid;
}

}  // namespace

int main(int argc, char** argv) {
    // Started from Explorer, the console closes with the program: its last words stay readable.
    const kvor::ConsolePause pause;
    Arguments arguments;
    bool options_end = false;
    for (const std::string& argument : kvor::CommandLineArguments(argc, argv)) {
        if (argument == "-") {
            if (arguments.from_input) {
                return UsageError("\"-\" given twice: standard input can be read only once");
            }
            arguments.from_input = true;
        } else if (options_end || !argument.starts_with('-')) {
            arguments.numbers.push_back(kvor::ArgumentAsText(argument));
        } else if (argument == "--") {
            options_end = true;
        } else if (argument == "--json") {
            arguments.json = true;
        } else if (argument == "--help" || argument == "-h") {
            arguments.help = true;
        } else if (argument == "--version") {
            arguments.version = true;
        } else {
            return UsageError("unknown option \"" + kvor::VisibleText(argument) +
                              "\" (put \"--\" before numbers that start with \"-\")");
        }
    }
    if (arguments.help) {
        kvor::WriteMessage(kvor::MessageStream::kOutput, std::string(kUsage) + std::string(kHelp));
        return kAllValid;
    }
    if (arguments.version) {
        kvor::WriteMessage(kvor::MessageStream::kOutput, kvor::VersionText("kvor-check"));
        return kAllValid;
    }
    if (arguments.from_input && !arguments.numbers.empty()) {
        return UsageError("\"-\" reads every number from standard input: give no others");
    }
    if (!arguments.from_input && arguments.numbers.empty()) {
        return UsageError("no number given");
    }
    try {
        return Run(arguments);
    } catch (const std::exception& error) {
        // A read or write error, or e.g. no memory for a gigantic line.
        kvor::WriteMessage(kvor::MessageStream::kError,
                           "kvor-check: " + std::string(error.what()) + "\n");
    }
    return kUsageOrReadError;
}
