#include "lists/xlsx/table_writer.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "lists/xlsx/excel_limits.h"
#include "lists/xlsx/xlsx_error.h"
#include "platform/io/quiet_standard_error.h"
#include "platform/io/unicode_text.h"

namespace kvor::xlsx {
namespace {

static_assert(kMostRows == LXW_ROW_MAX && kMostColumns == LXW_COL_MAX);
constexpr std::size_t kMostCellCharacters = 32767;
// Number cells hold a double: whole numbers beyond 2^53 would be rounded, so they go as text.
constexpr std::int64_t kMostExactNumber = std::int64_t{1} << 53;
// A column is as wide as its longest text and a little more, within reason.
constexpr double kNarrowestColumn = 8.43;  // Excel's own width
constexpr double kWidestColumn = 80;

std::size_t CharacterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

void RemoveFile(const std::string& file_name) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::u8path(file_name), ignored);
}

}  // namespace

struct TableWriter::Workbook {
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* text = nullptr;
    lxw_format* header = nullptr;
    ~Workbook() {
        if (book != nullptr) {
            lxw_workbook_free(book);  // written nowhere: the file is made only by Close
        }
    }
};

TableWriter::TableWriter(std::string file_name, std::string_view sheet_name,
                         const std::vector<std::string>& header)
    : file_name_(std::move(file_name)), workbook_(std::make_unique<Workbook>()) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    workbook_->book = workbook_new_opt(file_name_.c_str(), &options);
    if (workbook_->book == nullptr) {
        throw std::bad_alloc();
    }
    const std::string sheet(sheet_name);
    if (workbook_validate_sheet_name(workbook_->book, sheet.c_str()) != LXW_NO_ERROR) {
        throw XlsxError(XlsxError::Action::kWrite, file_name_,
                        "Excel does not take \"" + sheet + "\" as the name of a sheet");
    }
    workbook_->sheet = workbook_add_worksheet(workbook_->book, sheet.c_str());
    workbook_->text = workbook_add_format(workbook_->book);
    workbook_->header = workbook_add_format(workbook_->book);
    if (workbook_->sheet == nullptr || workbook_->text == nullptr || workbook_->header == nullptr) {
        throw std::bad_alloc();
    }
    format_set_num_format(workbook_->text, "@");
    format_set_num_format(workbook_->header, "@");
    format_set_bold(workbook_->header);
    worksheet_freeze_panes(workbook_->sheet, 1, 0);

    std::vector<Cell> cells(header.begin(), header.end());
    AddRow(cells);
}

TableWriter::~TableWriter() = default;

void TableWriter::AddRow(std::span<const Cell> cells) {
    if (next_row_ >= kMostRows) {
        throw XlsxError(XlsxError::Action::kWrite, file_name_,
                        "a sheet of Excel holds at most 1,048,576 rows; write the report as "
                        "text or CSV instead");
    }
    if (cells.size() > kMostColumns) {
        throw XlsxError(XlsxError::Action::kWrite, file_name_,
                        "a sheet of Excel holds at most 16,384 columns");
    }
    if (widths_.size() < cells.size()) {
        widths_.resize(cells.size(), 0);
    }
    for (std::size_t column = 0; column < cells.size(); ++column) {
        AddCell(next_row_, static_cast<std::uint16_t>(column), cells[column]);
    }
    ++next_row_;
}

void TableWriter::AddCell(std::uint32_t row, std::uint16_t column, const Cell& cell) {
    std::string text;
    if (const auto* number = std::get_if<std::int64_t>(&cell)) {
        if (*number > -kMostExactNumber && *number < kMostExactNumber) {
            worksheet_write_number(workbook_->sheet, row, column, static_cast<double>(*number),
                                   nullptr);
            widths_[column] = std::max(widths_[column], std::to_string(*number).size());
            return;
        }
        text = std::to_string(*number);
    } else {
        text = ValidUtf8(std::get<std::string_view>(cell));
    }
    const std::size_t characters = CharacterCount(text);
    if (characters > kMostCellCharacters) {
        throw XlsxError(XlsxError::Action::kWrite, file_name_,
                        "the text in row " + std::to_string(row + 1) +
                            " is longer than a cell of Excel holds (32,767 characters)");
    }
    widths_[column] = std::max(widths_[column], characters);
    if (text.empty()) {
        return;  // an empty cell is no cell
    }
    worksheet_write_string(workbook_->sheet, row, column, text.c_str(),
                           row == 0 ? workbook_->header : workbook_->text);
}

void TableWriter::Close() {
    if (workbook_ == nullptr || workbook_->book == nullptr) {
        return;
    }
    for (std::size_t column = 0; column < widths_.size(); ++column) {
        const double width =
            std::clamp(static_cast<double>(widths_[column]) + 2, kNarrowestColumn, kWidestColumn);
        worksheet_set_column(workbook_->sheet, static_cast<lxw_col_t>(column),
                             static_cast<lxw_col_t>(column), width, nullptr);
    }
    // The rows wait in a temporary file, whose failed writes libxlsxwriter does not check: a
    // full disk would give a sheet cut short.
    std::FILE* const rows = workbook_->sheet->optimize_tmpfile;
    if (rows != nullptr && (std::fflush(rows) != 0 || std::ferror(rows) != 0)) {
        workbook_.reset();
        throw XlsxError(XlsxError::Action::kWrite, file_name_,
                        "its rows could not be kept in a temporary file (is the disk full?)");
    }
    lxw_workbook* book = std::exchange(workbook_->book, nullptr);
    lxw_error error;
    {
        // libxlsxwriter prints its failures with the name it was given; the error says them.
        const QuietStandardError quiet;
        error = workbook_close(book);  // frees the workbook, written or not
    }
    workbook_.reset();
    if (error != LXW_NO_ERROR) {
        RemoveFile(file_name_);
        throw XlsxError(XlsxError::Action::kWrite, file_name_, lxw_strerror(error));
    }
}

}  // namespace kvor::xlsx
