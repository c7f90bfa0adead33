// Opens a list of any kind (plain, CSV, Excel; "-" for standard input) and gives its entries.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "lists/raw_entry.h"

namespace kvor::lists {

enum class ListKind { kPlain, kCsv, kXlsx };

// How a list is read: which column or sheet holds the numbers.
struct ReadOptions {
    std::optional<std::string> column;  // a CSV column or Excel column's header, or its number
    std::optional<std::string> sheet;   // the Excel sheet; the first when not given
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

    const std::string& Name() const noexcept { return name_; }
    ListKind Kind() const noexcept { return kind_; }
    // How the kind was found, when not from the name: `read as CSV (by its content)`; empty
    // otherwise.
    const std::string& KindNote() const noexcept { return kind_note_; }
    std::uint64_t EmptyEntries() const noexcept { return empty_; }

    class Source;  // one kind's reader

  private:
    void Open(const std::string& name, const ReadOptions& options);

    std::string name_;
    ListKind kind_ = ListKind::kPlain;
    std::string kind_note_;
    std::uint64_t empty_ = 0;
    std::unique_ptr<Source> source_;
};

}  // namespace kvor::lists
