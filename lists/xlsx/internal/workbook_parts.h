// The parts of a workbook around its sheets: where the workbook is, its sheets in order, and
// the table of shared strings that the sheets' text cells point into.
#pragma once

#include <string>
#include <vector>

namespace kvor::xlsx::internal {

class ZipArchive;

struct SheetPart {
    std::string name;  // as Excel shows it on the sheet's tab
    std::string part;  // the sheet's XML in the archive
    bool has_cells;    // false for a chart sheet
};

struct WorkbookParts {
    std::vector<SheetPart> sheets;    // in the workbook's order
    std::string shared_strings_part;  // empty when the workbook has none
};

// Reads the workbook's package relationships, the workbook and its relationships. Throws
// XlsxError: "not an Excel workbook" for an archive without a workbook.
WorkbookParts ReadWorkbookParts(ZipArchive& zip);

// Returns the shared strings in their order, the runs of rich text joined (phonetic guides
// left out).
std::vector<std::string> ReadSharedStrings(ZipArchive& zip, const std::string& part);

}  // namespace kvor::xlsx::internal
