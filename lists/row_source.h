// Rows of a table, from a CSV file or an Excel sheet, for the column's choice and the entries.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "lists/csv_reader.h"

namespace kvor::lists {

class RowSource {
  public:
    virtual ~RowSource() = default;
    // The next row, its line (CSV) or row (Excel) number in `row.line`; false at the end.
    virtual bool NextRow(CsvRecord& row) = 0;
    virtual void Close() = 0;
    // The bytes of the file read so far, for progress.
    virtual std::uint64_t BytesRead() const = 0;
};

// The rows of sheet `sheet` (the first when not given) of the Excel workbook `file_name`.
// Throws ListError; also when this build has no Excel support.
std::unique_ptr<RowSource> OpenWorkbookRows(const std::string& file_name,
                                            const std::optional<std::string>& sheet);

}  // namespace kvor::lists
