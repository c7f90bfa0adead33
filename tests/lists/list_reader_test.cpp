// Plain lists and the reader's refusals: line ends, empty lines, a line too long to hold, an
// Excel cell's text, and files that are not what their names say.
#include <gtest/gtest.h>

#include "lists/byte_input.h"
#include "lists/list_error.h"
#include "lists/xlsx/table_writer.h"
#include "tests/lists/list_files.h"

namespace kvor::lists {
namespace {

// The message of the error that reading the list `path` ends in; empty when it reads.
std::string ReadingError(const std::string& path) {
    try {
        ReadEntries(path);
    } catch (const ListError& error) {
        return error.what();
    }
    return {};
}

TEST(ListReaderTest, ReadsEveryLineEndAndCountsEmptyLines) {
    test_support::TempFolder folder;
    const std::string path =
        WriteList(folder, "KVOR.txt",
                  "\xEF\xBB\xBF"
                  "0101990000000\r\n1505985710501\n\n\r\nx y\r 12\r\n\r\nlast");
    std::uint64_t empty = 0;
    const auto entries = ReadEntries(path, {}, &empty);
    const std::vector<std::pair<std::string, std::uint64_t>> expected = {
        {"0101990000000", 1}, {"1505985710501", 2}, {"x y", 5}, {" 12", 6}, {"last", 8}};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(empty, 3u);
}

TEST(ListReaderTest, CrLfAcrossBlocksIsOneLineEnd) {
    // CR as the last byte of a block, its LF the first of the next.
    std::string bytes(ByteInput::kBlockSize - 1, 'a');
    bytes += "\r\nb\r\n";
    test_support::TempFolder folder;
    const auto entries = ReadEntries(WriteList(folder, "list.txt", bytes));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1], (std::pair<std::string, std::uint64_t>("b", 2)));
}

TEST(ListReaderTest, ALongLineIsOneEntryCutShort) {
    // Lines of 1000 bytes across a block's end, and of exactly the most a line may have.
    std::string bytes = "0101990000000\n";
    bytes += std::string(ByteInput::kBlockSize - 500 - bytes.size(), 'x') + "\n";
    bytes += std::string(1000, '7') + "\n";
    bytes += std::string(kMaxLineBytes, '8') + "\n1505985710501\n";
    for (const char* name : {"list.txt", "list.csv"}) {
        SCOPED_TRACE(name);
        test_support::TempFolder folder;
        const auto entries = ReadEntries(WriteList(folder, name, bytes));
        ASSERT_EQ(entries.size(), 5u);
        EXPECT_EQ(entries[1].first, std::string(kMaxEntryBytes, 'x') + "...");
        EXPECT_EQ(entries[2].first, std::string(kMaxEntryBytes, '7') + "...");
        EXPECT_EQ(entries[3].first, std::string(kMaxEntryBytes, '8') + "...");
        EXPECT_EQ(entries[4], (std::pair<std::string, std::uint64_t>("1505985710501", 5)));
    }
}

TEST(ListReaderTest, ALineLongerThanAnyListsIsRefused) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;  // after `cannot read "PATH": `
    };
    // Lines of 14 bytes, past the most a line may have.
    std::string lines;
    while (lines.size() <= kMaxLineBytes) {
        lines += "0101990000000\n";
    }
    const std::string too_long(kMaxLineBytes + 1, '7');
    const Case cases[] = {
        {"list.txt", "0101990000000\n" + too_long + "\n",
         "line 2 is too long to be an entry of a list (over 1 MiB)"},
        {"list.txt", "0101990000000\r\n" + too_long,
         "line 2 is too long to be an entry of a list (over 1 MiB)"},
        {"list.csv", "JMBG;Ime\n0101990000000;Ana\n0101990000000;" + too_long + "\n",
         "line 3 is too long to be a row of a list (over 1 MiB)"},
        {"unclosed quote.csv", "JMBG\n0101990000000\n\n\"1505985710501\n" + lines,
         "line 4 is too long to be a row of a list (over 1 MiB): the quote opened on line 4 is "
         "not closed within it"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test_support::TempFolder folder;
        const std::string path = WriteList(folder, test.name, test.bytes);
        EXPECT_EQ(ReadingError(path), "cannot read \"" + path + "\": " + test.message);
    }
}

TEST(ListReaderTest, ReadsAnExcelTextCellAsItIs) {
    test_support::TempFolder folder;
    const std::string path = (folder.Path() / "Radnici.xlsx").string();
    xlsx::TableWriter writer(path, "Radnici", {"JMBG"});
    writer.AddRow({" 0101990000000 "});
    writer.AddRow({"1505985710501"});
    writer.AddRow({std::int64_t{101990000000}});
    writer.Close();
    const std::vector<std::pair<std::string, std::uint64_t>> expected = {
        {" 0101990000000 ", 2}, {"1505985710501", 3}, {"101990000000", 4}};
    EXPECT_EQ(ReadEntries(path), expected);
}

TEST(ListReaderTest, FindsTheKindOfOtherNamesFromTheContent) {
    test_support::TempFolder folder;
    const std::string csv = WriteList(folder, "list.dat", "a;0101990000000\n");
    ListReader csv_reader(csv, {});
    EXPECT_EQ(csv_reader.Kind(), ListKind::kCsv);
    EXPECT_NE(csv_reader.KindNote().find("CSV"), std::string::npos);
    const std::string plain = WriteList(folder, "list", "0101990000000\n");
    EXPECT_EQ(ListReader(plain, {}).Kind(), ListKind::kPlain);
}

TEST(ListReaderTest, RefusesFilesThatAreNotWhatTheirNamesSay) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"Radnici.csv", std::string("PK\x03\x04", 4) + "rest", "Radnici.csv\" is not a CSV file"},
        {"KVOR.txt", std::string("abc\0def", 7), "KVOR.txt\" is not a text list"},
        {"Radnici.xlsx", "0101990000000\n", "Radnici.xlsx\" is not an Excel workbook"},
        {"Stari.csv", "\xD0\xCF\x11\xE0old", "old Excel workbook"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test_support::TempFolder folder;
        const std::string message = ReadingError(WriteList(folder, test.name, test.bytes));
        EXPECT_NE(message.find(test.message), std::string::npos) << message;
    }
}

TEST(ListReaderTest, AMissingFileIsNamed) {
    test_support::TempFolder folder;
    const std::string path = (folder.Path() / "Radnici.csv").string();
    const std::string message = ReadingError(path);
    EXPECT_EQ(message.rfind("cannot read \"" + path + "\": ", 0), 0u) << message;
}

}  // namespace
}  // namespace kvor::lists
