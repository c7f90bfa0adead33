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
        for (std::string& cell : cells_) {
            if (row.fields.size() == CsvReader::kMaxFields) {
                break;
            }
            const std::size_t start = cell.find_first_not_of(' ');
            const std::size_t end = cell.find_last_not_of(' ');
            std::string text =
                start == std::string::npos ? std::string() : cell.substr(start, end - start + 1);
            row.too_long.push_back(text.size() > kMaxEntryBytes);
            text.resize(std::min(text.size(), kMaxEntryBytes));
            row.fields.push_back(std::move(text));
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
