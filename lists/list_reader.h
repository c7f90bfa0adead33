// Opens a list of any kind (plain, CSV, Excel; "-" for standard input) and gives its entries.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lists/raw_entry.h"

namespace kvor::lists {

class ByteInput;

enum class ListKind { kPlain, kCsv, kXlsx };

// Hears how far the readings go: a progress bar's feed, and the place to stop a long reading
// by throwing from Read.
class ReadingObserver {
  public:
    virtual ~ReadingObserver() = default;
    // `bytes` more of a list's file have been read; called every few ten thousand entries and
    // at the list's end, never per entry.
    virtual void Read(std::uint64_t bytes) = 0;
};

// How a list is read: which column or sheet holds the numbers.
struct ReadOptions {
    std::optional<std::string> column;    // a CSV column or Excel column's header, or its number
    std::optional<std::string> sheet;     // the Excel sheet; the first when not given
    ReadingObserver* observer = nullptr;  // told of the progress, when given
};

// The columns of a table (a CSV file or an Excel sheet) as the reader found them in its first
// rows.
struct TableLayout {
    std::vector<std::string> header;  // the header row's texts; empty when there is none
    std::size_t columns = 0;          // the widest of the first rows
    std::size_t column = 0;           // the column read, from 0
};

// The entries of one list in file order, each with its line or row, empty ones skipped and
// counted. Errors throw ListError with a message that names the file.
class ListReader {
  public:
    // "-" is standard input, whose kind is found from its content, as for a name without a
    // known extension (.txt, .csv, .xlsx).
    ListReader(const std::string& name, const ReadOptions& options);
    ~ListReader();
    ListReader(const ListReader&) = delete;
    ListReader& operator=(const ListReader&) = delete;

    // The next non-empty entry; false at the end of the list.
    bool Next(RawEntry& entry);

    // Closes the file; throws ListError for a failed close.
    void Close();

    // A plain list's bytes, for a reader that takes them in blocks of whole lines instead of
    // entry by entry (ReadSequence); nothing for the other kinds, or once Next has been called.
    // Such a reader counts the empty lines it skips with CountEmpty, and tells how far it has
    // gone with TellProgress, as it goes and at the end.
    ByteInput* PlainBytes() noexcept;
    void CountEmpty(std::uint64_t empty) noexcept { empty_ += empty; }
    // Tells the observer, if there is one, that the reading has gone `taken` bytes into the
    // file.
    void TellProgress(std::uint64_t taken) {
        if (observer_ != nullptr && taken > reported_) {
            const std::uint64_t more = taken - reported_;
            reported_ = taken;
            observer_->Read(more);
        }
    }

    const std::string& Name() const noexcept { return name_; }
    bool IsStandardInput() const noexcept { return standard_input_; }
    ListKind Kind() const noexcept { return kind_; }
    // How the kind was found, when not from the name: `read as CSV (by its content)`; empty
    // otherwise.
    const std::string& KindNote() const noexcept { return kind_note_; }
    std::uint64_t EmptyEntries() const noexcept { return empty_; }
    // The table's columns, for a CSV list or an Excel sheet; nothing for a plain list.
    const std::optional<TableLayout>& Layout() const noexcept { return layout_; }

    class Source;  // one kind's reader

  private:
    void Open(const std::string& name, const ReadOptions& options);
    void TellObserver();

    // Entries (empty ones too) between two reports to the observer.
    static constexpr std::uint32_t kEntriesBetweenReports = 1 << 16;

    std::string name_;
    ListKind kind_ = ListKind::kPlain;
    std::string kind_note_;
    std::uint64_t empty_ = 0;
    std::unique_ptr<Source> source_;
    std::optional<TableLayout> layout_;
    ReadingObserver* observer_ = nullptr;
    std::uint32_t until_report_ = kEntriesBetweenReports;
    std::uint64_t reported_ = 0;
    bool started_ = false;  // Next has been called
    bool standard_input_ = false;
};

}  // namespace kvor::lists
