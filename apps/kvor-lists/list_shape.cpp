// What a list file holds, for the window's "Radni list:" and "Kolona:" choices.
#include <algorithm>
#include <optional>

#include "apps/kvor-lists/command_words.h"
#include "apps/kvor-lists/list_job.h"
#include "apps/kvor-lists/list_source.h"
#include "lists/list_error.h"
#include "lists/list_reader.h"
#include "lists/xlsx/sheet_reader.h"
#include "lists/xlsx/xlsx_error.h"

namespace kvor::lists_window {
namespace {

// A list opened as a run opens it (the reader itself chooses, so that what is shown is what a
// run reads): its kind and table, or the engine's message when it does not open so.
struct Opening {
    std::optional<lists::ListKind> kind;
    std::optional<lists::TableLayout> layout;
    std::string error;

    bool HasNumbers() const { return kind && (!layout || layout->columns > 0); }
};

Opening Open(const std::string& path, const std::string& sheet,
             const std::optional<std::string>& column) {
    ListSource source{path, sheet, {}};
    lists::ReadOptions options = ReadingOf(source);
    options.column = column;
    try {
        const lists::ListReader reader(path, options);
        return {reader.Kind(), reader.Layout(), {}};
    } catch (const lists::ListError& error) {
        return {std::nullopt, std::nullopt, error.what()};
    }
}

struct Workbook {
    std::vector<std::string> sheets;  // in the workbook's order
    std::string first;                // the one read when none is asked for
};

Workbook WorkbookOf(const std::string& path) {
    try {
        const xlsx::SheetReader reader(path);
        return {reader.SheetNames(), reader.SheetName()};
    } catch (const xlsx::XlsxError& error) {
        throw lists::ListError(error.what());
    } catch (const IoError& error) {
        throw lists::ListError(lists::DescribeIoError(error));
    }
}

// The columns as the table's first rows show them: its header's texts, or "1", "2", ...
void ShowColumns(const lists::TableLayout& layout, ListShape& shape) {
    for (std::size_t i = 0; i < layout.columns; ++i) {
        shape.columns.push_back(i < layout.header.size() && !layout.header[i].empty()
                                    ? layout.header[i]
                                    : std::to_string(i + 1));
    }
}

}  // namespace

ListShape InspectList(const ListSource& source) {
    ListShape shape;
    std::string sheet = source.sheet;
    const std::optional<std::string> column =
        source.column.empty() ? std::nullopt : std::optional(source.column);
    Opening opening = Open(source.path, sheet, column);
    // A table without a column of numbers still shows its columns (the first one named, which
    // opens any table), so that the clerk can choose one.
    Opening as_table = opening.kind ? opening : Open(source.path, sheet, "1");
    if (!opening.kind && !as_table.kind && sheet.empty()) {
        throw lists::ListError(WindowWords(opening.error));
    }
    if (as_table.kind == lists::ListKind::kXlsx || !sheet.empty()) {
        // A sheet that does not read leaves the others to choose from.
        Workbook workbook = WorkbookOf(source.path);
        shape.sheets = std::move(workbook.sheets);
        if (sheet.empty() && !opening.HasNumbers()) {
            // Without a sheet asked for, the first whose numbers a column holds.
            for (const std::string& name : shape.sheets) {
                if (Opening other = Open(source.path, name, column); other.HasNumbers()) {
                    sheet = name;
                    opening = as_table = std::move(other);
                    break;
                }
            }
        }
        if (sheet.empty()) {
            sheet = workbook.first;
        }
        const auto found = std::find(shape.sheets.begin(), shape.sheets.end(), sheet);
        shape.sheet =
            found == shape.sheets.end() ? -1 : static_cast<int>(found - shape.sheets.begin());
    }
    if (as_table.layout) {
        ShowColumns(*as_table.layout, shape);
    }
    if (opening.kind) {
        if (opening.layout && opening.layout->columns > 0) {
            shape.column = static_cast<int>(opening.layout->column);
        }
    } else {
        shape.problem = WindowWords(opening.error);
    }
    return shape;
}

}  // namespace kvor::lists_window
