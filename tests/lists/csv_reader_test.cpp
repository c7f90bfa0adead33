// CSV as spreadsheets write it: the separator found, quoting undone, the column of numbers
// chosen, a header row skipped, each entry with the line where its record starts.
#include <gtest/gtest.h>

#include "lists/csv_reader.h"
#include "lists/list_error.h"
#include "tests/lists/list_files.h"

namespace kvor::lists {
namespace {

using Entries = std::vector<std::pair<std::string, std::uint64_t>>;

struct CsvCase {
    const char* name;
    std::string bytes;
    std::optional<std::string> column;
    Entries entries;
};

TEST(CsvReaderTest, ReadsTheColumnOfNumbers) {
    const CsvCase cases[] = {
        {"semicolons with a header row",
         "Ime;JMBG\r\nAna;0101990000000\r\nBo;1505985710501\r\n",
         {},
         {{"0101990000000", 2}, {"1505985710501", 3}}},
        {"commas, no header, the column with the most numbers",
         "x,0101990000000,1\ny,1505985710501,2\nz,abc,3\n",
         {},
         {{"0101990000000", 1}, {"1505985710501", 2}, {"abc", 3}}},
        {"tabs, CR ends",
         "a\t0101990000000\rb\t1505985710501\r",
         {},
         {{"0101990000000", 1}, {"1505985710501", 2}}},
        {"a byte-order mark before the header",
         "\xEF\xBB\xBFJMBG;Ime\n0101990000000;Ana\n",
         {},
         {{"0101990000000", 2}}},
        {"quoted fields with separators, quotes and a line break",
         "Ime;JMBG\n\"Petar \"\"P\"\"; X\";\"1505985710501\"\n\"a\nb\";0101990000000\n"
         "c;2902900000007\n",
         {},
         {{"1505985710501", 2}, {"0101990000000", 3}, {"2902900000007", 5}}},
        {"spaces around fields trimmed, inside quotes kept",
         "n;JMBG\n1;  0101990000000  \n2;\" 1505985710501\"\n",
         {},
         {{"0101990000000", 2}, {" 1505985710501", 3}}},
        {"an empty field and a short record are empty entries",
         "a;0101990000000\nb;\nc\nd;1505985710501\n",
         {},
         {{"0101990000000", 1}, {"1505985710501", 4}}},
        {"a column by its name, without case",
         "ime;jmbg;drugi\nA;0101990000000;1505985710501\n",
         "JMBG",
         {{"0101990000000", 2}}},
        {"a column by its number", "0101990000000;1505985710501\n", "2", {{"1505985710501", 1}}},
        {"no line end after the last record", "JMBG\n0101990000000", {}, {{"0101990000000", 2}}},
        {"12 digits count as numbers when the column is chosen",
         "a;101990000000\nb;x\n",
         {},
         {{"101990000000", 1}, {"x", 2}}},
    };
    for (const CsvCase& test : cases) {
        SCOPED_TRACE(test.name);
        test_support::TempFolder folder;
        const std::string path = WriteList(folder, "list.csv", test.bytes);
        ReadOptions options;
        options.column = test.column;
        EXPECT_EQ(ReadEntries(path, options), test.entries);
    }
}

TEST(CsvReaderTest, RefusesTablesWithoutTheColumn) {
    const CsvCase cases[] = {
        {"no column of numbers", "Ime;Grad\nAna;Beograd\n", {}, {}},
        {"a named column that is not there", "Ime;JMBG\nAna;0101990000000\n", "EMBG", {}},
        {"a column number past the last", "a;0101990000000\n", "3", {}},
        {"column 0", "a;0101990000000\n", "0", {}},
    };
    for (const CsvCase& test : cases) {
        SCOPED_TRACE(test.name);
        test_support::TempFolder folder;
        const std::string path = WriteList(folder, "Radnici.csv", test.bytes);
        ReadOptions options;
        options.column = test.column;
        try {
            ReadEntries(path, options);
            ADD_FAILURE() << "no error";
        } catch (const ListError& error) {
            EXPECT_NE(std::string(error.what()).find("Radnici.csv\" has no column"),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(CsvReaderTest, FindsTheSeparator) {
    EXPECT_EQ(DetectSeparator("a;b;c\n1;2;3\n"), ';');
    EXPECT_EQ(DetectSeparator("a,b\n1,2\n"), ',');
    EXPECT_EQ(DetectSeparator("a\tb\n1\t2\n"), '\t');
    // Decimal commas inside a semicolon file: ';' splits every line alike.
    EXPECT_EQ(DetectSeparator("a;1,5;x\nb;2,25,1;y\nc;3;z\n"), ';');
    EXPECT_EQ(DetectSeparator("\"a;b\",c\n\"d;e\",f\n"), ',');
    EXPECT_EQ(DetectSeparator("0101990000000\n"), ';');
}

}  // namespace
}  // namespace kvor::lists
