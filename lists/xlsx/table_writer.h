// Writes a table to an Excel workbook (.xlsx) of one sheet (libxlsxwriter).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kvor::xlsx {

// One sheet: a header row, then rows of cells, the first row frozen and each column as wide as
// its longest text. Text cells keep their text exactly, leading zeros included, and are marked
// as text so that a clerk who edits one does not turn it into a number. Rows are written out
// as they come (libxlsxwriter's constant-memory mode), so a sheet of any length takes little
// memory. The file at the path is written only by Close; a writer destroyed before Close
// leaves no file behind.
class TableWriter {
  public:
    // A text cell, or a whole number (a count) as a number cell. Citizen numbers go as text:
    // a number cell would lose their leading zero.
    using Cell = std::variant<std::string_view, std::int64_t>;

    // Starts the workbook for `file_name` (UTF-8; on Windows by its wide name) with one sheet
    // named `sheet_name` and the header row. Throws XlsxError for a name Excel does not take
    // for a sheet.
    TableWriter(std::string file_name, std::string_view sheet_name,
                const std::vector<std::string>& header);
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;
    ~TableWriter();

    // Adds a row below the last one. Throws XlsxError past Excel's 1,048,576 rows or 16,384
    // columns, or for a text longer than a cell holds (32,767 characters). Text that is not
    // UTF-8 is written with U+FFFD for each wrong byte.
    void AddRow(std::span<const Cell> cells);
    void AddRow(std::initializer_list<Cell> cells) {
        AddRow(std::span(cells.begin(), cells.size()));
    }

    // Writes the workbook to its file. Throws XlsxError when it cannot, also when a row did not
    // reach the temporary file that holds them (a full disk), and then leaves no part-written
    // file behind; libxlsxwriter's own messages on standard error are kept back.
    void Close();

  private:
    struct Workbook;
    void AddCell(std::uint32_t row, std::uint16_t column, const Cell& cell);

    std::string file_name_;
    std::unique_ptr<Workbook> workbook_;
    std::uint32_t next_row_ = 0;
    std::vector<std::size_t> widths_;  // the longest text of each column, in characters
};

}  // namespace kvor::xlsx
