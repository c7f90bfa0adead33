// A result written as an Excel workbook.
#include "apps/kvor-list/excel_table.h"

#include "apps/kvor-list/result_output.h"
#include "lists/list_error.h"

#include <optional>

#include "lists/xlsx/table_writer.h"
#include "lists/xlsx/xlsx_error.h"

namespace kvor::list_command {

namespace {

// The one sheet of a result workbook.
constexpr std::string_view kSheetName = "KVOR";

class XlsxTable : public ExcelTable {
  public:
    explicit XlsxTable(const std::string& writing_name) : writing_name_(writing_name) {}
    void Header(const std::vector<std::string>& names) override {
        writer_.emplace(writing_name_, kSheetName, names);
    }
    void Row(const std::vector<Cell>& cells) override {
        std::vector<xlsx::TableWriter::Cell> row;
        for (const Cell& cell : cells) {
            row.push_back(cell.number ? xlsx::TableWriter::Cell(*cell.number)
                                      : xlsx::TableWriter::Cell(std::string_view(cell.text)));
        }
        writer_->AddRow(row);
    }
    void Close() override {
        try {
            writer_->Close();
        } catch (const kvor::xlsx::XlsxError& error) {
            throw lists::ListError(error.what());
        }
    }

  private:
    std::string writing_name_;
    std::optional<xlsx::TableWriter> writer_;
};

}  // namespace

std::unique_ptr<ExcelTable> OpenExcelTable(const std::string& writing_name, const std::string&) {
    return std::make_unique<XlsxTable>(writing_name);
}

}  // namespace kvor::list_command
