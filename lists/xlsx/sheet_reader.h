// Reads one sheet of an Excel workbook (.xlsx) row by row, each cell as text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvor::xlsx {

// Streams the rows of one sheet: the sheet's XML is parsed piece by piece, so a sheet of a
// million rows takes little memory beyond the workbook's table of shared strings. Opening
// throws XlsxError for a file that is no workbook, a damaged one or a missing sheet, and
// IoError for a file that does not open; NextRow throws XlsxError on damage further in.
class SheetReader {
  public:
    // Opens `file_name` (UTF-8; on Windows by its wide name, so any name opens) at the sheet
    // named `sheet_name`, or at the first sheet of cells in the workbook's order without one.
    explicit SheetReader(const std::string& file_name,
                         const std::optional<std::string>& sheet_name = std::nullopt);
    SheetReader(SheetReader&&) noexcept;
    SheetReader& operator=(SheetReader&&) noexcept;
    ~SheetReader();

    // Fills `cells` with the next row that the sheet holds and returns its number (from 1), or
    // returns nullopt at the end of the sheet. Rows that the sheet leaves out are skipped (the
    // numbers show the gap); a column left out within a row is an empty string, and the row
    // ends at its last cell. Text cells give their text (rich text's runs joined), number
    // cells the digits of a whole number however it is written (1.0199E+11 gives
    // "101990000000") and other numbers as written, booleans TRUE or FALSE, errors their code
    // (#N/A), formulas their last result.
    std::optional<std::uint64_t> NextRow(std::vector<std::string>& cells);

    // How many bytes of the workbook's file lie before what has been read of the sheet: a
    // measure of progress against the file's size.
    std::uint64_t BytesRead() const;

    // The sheet being read.
    const std::string& SheetName() const;
    // Every sheet's name in the workbook's order, chart sheets included.
    std::vector<std::string> SheetNames() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kvor::xlsx
