#include "lists/xlsx/sheet_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lists/xlsx/xlsx_error.h"
#include "platform/io/io_error.h"

namespace kvor::xlsx {
namespace {

using Rows = std::vector<std::pair<std::uint64_t, std::vector<std::string>>>;

std::string Workbook(const std::string& name) {
    return std::string(KVOR_XLSX_FIXTURES) + "/" + name;
}

Rows ReadAll(SheetReader& reader) {
    Rows rows;
    std::vector<std::string> cells;
    while (const auto number = reader.NextRow(cells)) {
        rows.emplace_back(*number, cells);
    }
    return rows;
}

TEST(SheetReader, ReadsTheFirstSheetAsASpreadsheetProgramWroteIt) {
    SheetReader reader(Workbook("list.xlsx"));
    EXPECT_EQ(reader.SheetName(), "Radnici");
    EXPECT_EQ(reader.SheetNames(), (std::vector<std::string>{"Radnici", "Drugi"}));
    const Rows expected = {
        {1, {"JMBG", "Ime", "Broj"}},
        {2, {"0101990710006", "Ана", "101990710006"}},  // a number that lost its leading zero
        {3, {"1501985710013", "", "12.5"}},
        {5, {"kraj", "", "TRUE"}},  // row 4 left out, and column B
    };
    EXPECT_EQ(ReadAll(reader), expected);
}

TEST(SheetReader, ReadsANamedSheet) {
    SheetReader reader(Workbook("list.xlsx"), "Drugi");
    EXPECT_EQ(reader.SheetName(), "Drugi");
    EXPECT_EQ(ReadAll(reader), (Rows{{2, {"", "druga lista"}}}));
}

TEST(SheetReader, ReadsEveryKindOfCell) {
    SheetReader reader(Workbook("cells.xlsx"));
    const Rows expected = {
        {1, {"plain", "rich text ", "", "inline"}},
        {3, {"101990000000", "101990000000", "-2.5E-3", "FALSE", "#N/A", "plainx"}},
        {4, {"7", "inline"}},
    };
    EXPECT_EQ(ReadAll(reader), expected);
    std::vector<std::string> cells;
    EXPECT_FALSE(reader.NextRow(cells));  // and stays at the end
}

TEST(SheetReader, OpensANameInCyrillic) {
    const auto folder = std::filesystem::temp_directory_path() / "kvor-xlsx-test";
    std::filesystem::create_directories(folder);
    const auto name = folder / std::filesystem::u8path("Радници.xlsx");
    std::filesystem::copy_file(std::filesystem::u8path(Workbook("list.xlsx")), name,
                               std::filesystem::copy_options::overwrite_existing);
    const auto utf8 = name.u8string();
    {
        SheetReader reader(std::string(utf8.begin(), utf8.end()));
        std::vector<std::string> cells;
        EXPECT_EQ(reader.NextRow(cells), 1u);
    }
    std::filesystem::remove_all(folder);
}

TEST(SheetReader, SaysWhatIsWrongWithAFile) {
    const struct {
        const char* file;
        const char* sheet;
        const char* message;
    } cases[] = {
        {"not-a-zip.xlsx", nullptr, "not-a-zip.xlsx\": not an Excel workbook"},
        {"truncated.xlsx", nullptr, "the workbook is damaged: its end is missing"},
        {"no-workbook.xlsx", nullptr, "not an Excel workbook (a ZIP archive without a workbook"},
        {"list.xlsx", "Jun", "no sheet named \"Jun\" (sheets: \"Radnici\", \"Drugi\")"},
        {"missing-sheet-part.xlsx", nullptr,
         "the workbook is damaged: the part \"xl/worksheets/sheet1.xml\" is missing"},
        {"bad-xml.xlsx", nullptr, "is not well-formed XML at line 2 (mismatched tag)"},
        {"bad-string-index.xlsx", nullptr,
         "the sheet \"Prvi\" has a text cell whose text is missing in row 1"},
        {"doctype.xlsx", nullptr, "(a document type declaration)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            std::optional<std::string> sheet;
            if (c.sheet != nullptr) {
                sheet = c.sheet;
            }
            SheetReader reader(Workbook(c.file), sheet);
            std::vector<std::string> cells;
            while (reader.NextRow(cells)) {
            }
            ADD_FAILURE() << "no error";
        } catch (const XlsxError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind("cannot read \"", 0), 0u) << error.what();
        }
    }
}

TEST(SheetReader, AFileThatDoesNotOpenIsAnIoError) {
    EXPECT_THROW(SheetReader(Workbook("no-such-file.xlsx")), IoError);
}

}  // namespace
}  // namespace kvor::xlsx
