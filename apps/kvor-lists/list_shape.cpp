// What a list file holds, for the window's "Radni list:" and "Kolona:" choices.
#include <algorithm>

#include "apps/kvor-lists/list_job.h"
#include "apps/kvor-lists/list_source.h"
#include "lists/list_error.h"
#include "lists/list_reader.h"
#include "lists/xlsx/sheet_reader.h"
#include "lists/xlsx/xlsx_error.h"

namespace kvor::lists_window {

ListShape InspectList(const ListSource& source) {
    const lists::ReadOptions options = ReadingOf(source);
    // The reader itself chooses, so that what is shown is what a run reads.
    lists::ListReader reader(source.path, options);
    ListShape shape;
    if (reader.Kind() == lists::ListKind::kXlsx) {
        try {
            const xlsx::SheetReader sheets(source.path, options.sheet);
            shape.sheets = sheets.SheetNames();
            const auto found =
                std::find(shape.sheets.begin(), shape.sheets.end(), sheets.SheetName());
            shape.sheet = static_cast<int>(found - shape.sheets.begin());
        } catch (const xlsx::XlsxError& error) {
            throw lists::ListError(error.what());
        }
    }
    if (const auto& layout = reader.Layout(); layout && layout->columns > 0) {
        for (std::size_t i = 0; i < layout->columns; ++i) {
            shape.columns.push_back(i < layout->header.size() && !layout->header[i].empty()
                                        ? layout->header[i]
                                        : std::to_string(i + 1));
        }
        shape.column = static_cast<int>(layout->column);
    }
    return shape;
}

}  // namespace kvor::lists_window
