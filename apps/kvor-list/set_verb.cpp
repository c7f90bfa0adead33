#include "apps/kvor-list/set_verb.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/kvor-check/number_answer.h"
#include "apps/kvor-list/result_output.h"
#include "lists/digit_words.h"
#include "lists/worker_pool.h"

namespace kvor::list_command {

const std::string_view kSetVerbHelp =
    "Each entry once, in the order of its first appearance (A before B), compared by its text\n"
    "as read; invalid entries take part like any other. The plain result is a list of one\n"
    "entry a line, ended by CR LF, that kvor-batch and kvor-list read back. CSV and Excel\n"
    "give the entry, the list it is taken from and its line there; --json gives\n"
    "{\"number\":\"...\",\"list\":\"A\"|\"B\",\"line\":N}. The summary counts each list's "
    "entries,\n"
    "repeats and invalid entries.\n"
    "Exit status: 0 when the result is empty, 1 when it is not, 2 on an error.\n";

namespace {

// Bytes of a piece that keep their room from one piece to the next, so that no byte is set
// twice: once to fill the room and again to spell an entry.
class PieceText {
  public:
    // Room for `size` more bytes at the end.
    char* Room(std::size_t size) {
        if (capacity_ - size_ < size) {
            const std::size_t capacity = std::max(size_ + size, capacity_ + capacity_ / 2);
            auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
            if (size_ != 0) {
                std::memcpy(bytes.get(), bytes_.get(), size_);
            }
            bytes_ = std::move(bytes);
            capacity_ = capacity;
        }
        return bytes_.get() + size_;
    }
    void Used(std::size_t size) noexcept { size_ += size; }
    void Append(std::string_view text) {
        if (!text.empty()) {
            std::memcpy(Room(text.size()), text.data(), text.size());
            Used(text.size());
        }
    }
    void Clear() noexcept { size_ = 0; }
    std::string_view View() const noexcept { return {bytes_.get(), size_}; }

  private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// A piece of the result, formatted on any thread; a table's entries, for the caller.
struct Piece {
    PieceText text;
    std::vector<lists::SetResultEntry> entries;
};

// The plain result: one entry a line, ended by CR LF.
void AppendPlain(const lists::EntryKeys& keys, const lists::SetResultEntry& entry,
                 PieceText& text) {
    if (lists::EntryKeys::IsNumber(entry.key)) {
        // Nearly every line: a number's 13 digits and the line end, spelled in place.
        char* const out = text.Room(15);
        lists::PutThirteenDigits(entry.key, out);
        std::memcpy(out + 13, "\r\n", 2);
        text.Used(15);
        return;
    }
    text.Append(keys.Text(entry.key));
    text.Append("\r\n");
}

void AppendJson(const lists::EntryKeys& keys, const lists::SetResultEntry& entry,
                std::string& scratch, PieceText& text) {
    scratch = "{\"number\":";
    AppendJsonString(scratch, keys.Text(entry.key));
    scratch += entry.list == 0 ? ",\"list\":\"A\",\"line\":" : ",\"list\":\"B\",\"line\":";
    char digits[24];
    scratch.append(digits, std::to_chars(digits, digits + sizeof digits, entry.line).ptr);
    scratch += "}\n";
    text.Append(scratch);
}

}  // namespace

int RunSetVerb(lists::SetOperation operation, const VerbOptions& options) {
    ResultOutput output(options, {OutputFormat::kText, OutputFormat::kCsv, OutputFormat::kJson,
                                  OutputFormat::kXlsx});
    lists::EntryKeys keys(options.restore_leading_zero);
    lists::ListReader first(options.lists[0], options.reading);
    lists::ListReader second(options.lists[1], options.SecondReading());
    const OutputFormat format = output.Format();
    const bool table = format == OutputFormat::kCsv || format == OutputFormat::kXlsx;
    if (table) {
        output.Header({"number", "list", "line"});
    }
    lists::WorkerPool pool;
    const lists::SetResult result =
        lists::ComputeSetOperation(operation, first, second, keys, pool);
    const lists::SetOutcome& outcome = result.Outcome();
    lists::MakeInOrder<Piece>(
        pool, result.Pieces(),
        [&](std::size_t index, Piece& piece, unsigned) {
            piece.text.Clear();
            piece.entries.clear();
            std::string scratch;
            result.ForEachIn(index, [&](const lists::SetResultEntry& entry) {
                if (table) {
                    piece.entries.push_back(entry);
                } else if (format == OutputFormat::kJson) {
                    AppendJson(keys, entry, scratch, piece.text);
                } else {
                    AppendPlain(keys, entry, piece.text);
                }
            });
        },
        [&](std::size_t, Piece& piece) {
            if (!table) {
                if (!piece.text.View().empty()) {
                    output.Write(piece.text.View());
                }
                return;
            }
            // A table's rows go one by one, in the caller, as the window hears them.
            for (const lists::SetResultEntry& entry : piece.entries) {
                output.Row({keys.Text(entry.key), entry.list == 0 ? "A" : "B", entry.line});
            }
        });
    output.Finish();
    const char* const name = operation == lists::SetOperation::kUnion          ? "union"
                             : operation == lists::SetOperation::kIntersection ? "intersection"
                                                                               : "difference";
    SaySummary(options,
               "A " + lists::DescribeTally(outcome.first) + "; B " +
                   lists::DescribeTally(outcome.second) + "; " + name + ": " +
                   std::to_string(outcome.result) + " entr" + (outcome.result == 1 ? "y" : "ies"),
               {outcome.first, outcome.second});
    return outcome.result == 0 ? kNothingToReport : kSomethingToReport;
}

}  // namespace kvor::list_command
