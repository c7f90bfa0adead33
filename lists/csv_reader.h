// Reads CSV records as spreadsheets write them: RFC 4180 quoting, a separator of the file's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lists/byte_input.h"
#include "lists/raw_entry.h"

namespace kvor::lists {

// One record: its fields, and the line where it starts.
struct CsvRecord {
    // Each field without the spaces around it (the spaces inside quotes stay), quotes undone,
    // at most kMaxEntryBytes of it.
    std::vector<std::string> fields;
    std::vector<bool> too_long;  // per field: it went on past what is kept
    std::uint64_t line = 0;
};

// The separator that `sample` (the start of a CSV file) uses: ';', ',' or tab, the one that
// splits its first lines into the same number of fields most often; ';' when none occurs.
char DetectSeparator(std::string_view sample);

// The records of a CSV file, a byte-order mark at its start skipped. A separator, quote or
// line end inside quotes belongs to the field; "" inside quotes is one quote. Lines end with
// CR LF, LF or CR. At most kMaxFields fields of a record are kept, so that memory stays bounded
// however long a line is, and a record longer than `record_limit` bytes (its line ends inside
// quotes included) is refused. An empty line is a record of one empty field.
class CsvReader {
  public:
    static constexpr std::size_t kMaxFields = 4096;

    CsvReader(ByteInput& input, char separator, std::size_t record_limit = kMaxLineBytes);

    // The next record; false at the end of the file. Throws IoError, and ListError for a record
    // over the limit.
    bool Next(CsvRecord& record);

  private:
    enum class State { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted, kAfterQuoted };

    void Append(char c);
    void EndField(CsvRecord& record);

    ByteInput& input_;
    char separator_;
    std::size_t record_limit_;
    std::string field_;
    bool field_too_long_ = false;
    bool field_quoted_ = false;
    bool skip_line_feed_ = false;
    bool after_return_ = false;     // the last byte inside quotes was CR
    std::uint64_t line_ = 1;        // the line the reader stands on
    std::uint64_t quote_line_ = 0;  // where the last quoted field opened
};

}  // namespace kvor::lists
