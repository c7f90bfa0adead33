// A result written as an Excel workbook.
#include "apps/kvor-list/excel_table.h"

#include <optional>

#include "apps/kvor-list/result_output.h"
#include "lists/list_error.h"
#include "lists/xlsx/table_writer.h"
#include "lists/xlsx/xlsx_error.h"

namespace kvor::list_command {

namespace {

// The one sheet of a result workbook.
constexpr std::string_view kSheetName = "KVOR";

class XlsxTable : public ExcelTable {
  public:
    XlsxTable(const std::string& writing_name, const std::string& name)
        : writing_name_(writing_name), name_(name) {}
    void Header(const std::vector<std::string>& names) override {
        Named([&] { writer_.emplace(writing_name_, kSheetName, names); });
    }
    void Row(const std::vector<Cell>& cells) override {
        row_.clear();
        for (const Cell& cell : cells) {
            row_.push_back(cell.number ? xlsx::TableWriter::Cell(*cell.number)
                                       : xlsx::TableWriter::Cell(std::string_view(cell.text)));
        }
        Named([&] { writer_->AddRow(row_); });
    }
    void Close() override {
        Named([&] { writer_->Close(); });
    }

  private:
    // Runs `write`, its error told of the file the user named, not of the one written to.
    template <typename Write>
    void Named(Write write) {
        try {
            write();
        } catch (const xlsx::XlsxError& error) {
            throw lists::ListError("cannot write " + lists::Quoted(name_) + ": " + error.Problem());
        }
    }

    std::string writing_name_;
    std::string name_;
    std::optional<xlsx::TableWriter> writer_;
    std::vector<xlsx::TableWriter::Cell> row_;
};

}  // namespace

std::unique_ptr<ExcelTable> OpenExcelTable(const std::string& writing_name,
                                           const std::string& name) {
    return std::make_unique<XlsxTable>(writing_name, name);
}

}  // namespace kvor::list_command
