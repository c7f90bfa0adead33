// Plain lists and the reader's refusals: line ends, empty lines, a line too long to hold, and
// files that are not what their names say.
#include <gtest/gtest.h>

#include "lists/byte_input.h"
#include "lists/list_error.h"
#include "tests/lists/list_files.h"

namespace kvor::lists {
namespace {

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

TEST(ListReaderTest, AVeryLongLineIsOneEntryCutShort) {
    std::string bytes = "0101990000000\n";
    bytes += std::string(3 * ByteInput::kBlockSize + 5, '7');
    bytes += "\n1505985710501\n";
    for (const char* name : {"list.txt", "list.csv"}) {
        SCOPED_TRACE(name);
        test_support::TempFolder folder;
        const auto entries = ReadEntries(WriteList(folder, name, bytes));
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[1].first, std::string(kMaxEntryBytes, '7') + "...");
        EXPECT_EQ(entries[2], (std::pair<std::string, std::uint64_t>("1505985710501", 3)));
    }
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
        const std::string path = WriteList(folder, test.name, test.bytes);
        try {
            ReadEntries(path);
            ADD_FAILURE() << "no error";
        } catch (const ListError& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos)
                << error.what();
        }
    }
}

TEST(ListReaderTest, AMissingFileIsNamed) {
    test_support::TempFolder folder;
    const std::string path = (folder.Path() / "Radnici.csv").string();
    try {
        ReadEntries(path);
        ADD_FAILURE() << "no error";
    } catch (const ListError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("cannot read \"" + path + "\": ", 0), 0u)
            << error.what();
    }
}

}  // namespace
}  // namespace kvor::lists
