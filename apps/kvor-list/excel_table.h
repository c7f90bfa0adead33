// A result as an Excel sheet, where this build has an Excel writer.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kvor::list_command {

struct Cell;

// One sheet: a header row, then rows; citizen numbers go in as text, so that no leading zero
// is lost when the sheet is opened.
class ExcelTable {
  public:
    virtual ~ExcelTable() = default;
    virtual void Header(const std::vector<std::string>& names) = 0;
    virtual void Row(const std::vector<Cell>& cells) = 0;
    // Finishes the file. Throws ListError.
    virtual void Close() = 0;
};

// Opens a sheet written to `writing_name`, named `name` in messages. Throws ListError, also
// when this build has no Excel support.
std::unique_ptr<ExcelTable> OpenExcelTable(const std::string& writing_name,
                                           const std::string& name);

}  // namespace kvor::list_command
