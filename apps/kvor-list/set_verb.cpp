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
            const std::size_t capacity = std::max(size_ + size, 2 * capacity_);
            auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
            std::memcpy(bytes.get(), bytes_.get(), size_);
            bytes_ = std::move(bytes);
            capacity_ = capacity;
        }
        return bytes_.get() + size_;
    }
    void Used(std::size_t size) noexcept { size_ += size; }
    void Append(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        Used(text.size());
    }
    void Clear() noexcept { size_ = 0; }
    std::string_view View() const noexcept { return {bytes_.get(), size_}; }

  private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// A piece of the result, gathered and (but for a table) formatted on any thread.
struct Piece {
    std::vector<lists::SetResultEntry> entries;
    PieceText plain;
    std::string text;
};

// The plain result: one entry a line, ended by CR LF.
void FormatPlain(const lists::EntryKeys& keys, const std::vector<lists::SetResultEntry>& entries,
                 PieceText& text) {
    text.Clear();
    // Nearly every line is a number's: its 13 digits and the line end, spelled in place.
    char* out = text.Room(entries.size() * 15);
    std::size_t numbers = 0;
    for (const lists::SetResultEntry& entry : entries) {
        if (!lists::EntryKeys::IsNumber(entry.key)) {
            break;
        }
        lists::PutThirteenDigits(entry.key, out);
        std::memcpy(out + 13, "\r\n", 2);
        out += 15;
        ++numbers;
    }
    text.Used(numbers * 15);
    for (std::size_t i = numbers; i < entries.size(); ++i) {
        const std::uint64_t key = entries[i].key;
        if (lists::EntryKeys::IsNumber(key)) {
            char digits[13];
            lists::PutDigits(key, digits);
            text.Append({digits, 13});
        } else {
            text.Append(keys.Text(key));
        }
        text.Append("\r\n");
    }
}

void FormatJson(const lists::EntryKeys& keys, const std::vector<lists::SetResultEntry>& entries,
                std::string& text) {
    text.clear();
    for (const lists::SetResultEntry& entry : entries) {
        text += "{\"number\":";
        AppendJsonString(text, keys.Text(entry.key));
        text += entry.list == 0 ? ",\"list\":\"A\",\"line\":" : ",\"list\":\"B\",\"line\":";
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, entry.line).ptr;
        text.append(digits, end);
        text += "}\n";
    }
}

}  // namespace

int RunSetVerb(lists::SetOperation operation, const VerbOptions& options) {
    ResultOutput output(options, {OutputFormat::kText, OutputFormat::kCsv, OutputFormat::kJson,
                                  OutputFormat::kXlsx});
    lists::EntryKeys keys(options.restore_leading_zero);
    lists::ListReader first(options.lists[0], options.reading);
    SayKindNote(options, first);
    lists::ListReader second(options.lists[1], options.SecondReading());
    SayKindNote(options, second);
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
            result.Gather(index, piece.entries);
            if (format == OutputFormat::kJson) {
                FormatJson(keys, piece.entries, piece.text);
            } else if (!table) {
                FormatPlain(keys, piece.entries, piece.plain);
            }
        },
        [&](std::size_t, Piece& piece) {
            if (format == OutputFormat::kJson) {
                output.Write(piece.text);
                return;
            }
            if (!table) {
                output.Write(piece.plain.View());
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
    SaySummary(options, "A " + lists::DescribeTally(outcome.first) + "; B " +
                            lists::DescribeTally(outcome.second) + "; " + name + ": " +
                            std::to_string(outcome.result) + " entr" +
                            (outcome.result == 1 ? "y" : "ies"));
    return outcome.result == 0 ? kNothingToReport : kSomethingToReport;
}

}  // namespace kvor::list_command
