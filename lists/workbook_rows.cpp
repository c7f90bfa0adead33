// Rows of an Excel workbook's sheet, as a list's rows.
#include "lists/list_error.h"
#include "lists/row_source.h"

#include <cstdint>
#include <vector>

#include "lists/text_rules.h"
#include "lists/xlsx/sheet_reader.h"
#include "lists/xlsx/xlsx_error.h"

namespace kvor::lists {

namespace {

class WorkbookRows : public RowSource {
  public:
    WorkbookRows(const std::string& file_name, const std::optional<std::string>& sheet)
        : reader_(file_name, sheet) {}

    bool NextRow(CsvRecord& row) override {
        const std::optional<std::uint64_t> number = reader_.NextRow(cells_);
        if (!number) {
            return false;
        }
        row.line = *number;
        row.fields.clear();
        row.too_long.clear();
        // A text cell is its text as it is, spaces and all: unlike a CSV field's, they are the
        // cell's own, and a number with them is an entry that a clerk should see.
        for (std::string& cell : cells_) {
            if (row.fields.size() == CsvReader::kMaxFields) {
                break;
            }
            row.too_long.push_back(cell.size() > kMaxEntryBytes);
            cell.resize(std::min(cell.size(), kMaxEntryBytes));
            row.fields.push_back(std::move(cell));
        }
        return true;
    }
    void Close() override {}
    std::uint64_t BytesRead() const override { return reader_.BytesRead(); }

  private:
    kvor::xlsx::SheetReader reader_;
    std::vector<std::string> cells_;
};

}  // namespace

std::unique_ptr<RowSource> OpenWorkbookRows(const std::string& file_name,
                                            const std::optional<std::string>& sheet) {
    try {
        return std::make_unique<WorkbookRows>(file_name, sheet);
    } catch (const kvor::xlsx::XlsxError& error) {
        throw ListError(error.what());
    }
}

}  // namespace kvor::lists
