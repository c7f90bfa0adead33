#include "lists/xlsx/table_writer.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "lists/xlsx/sheet_reader.h"
#include "lists/xlsx/xlsx_error.h"

namespace kvor::xlsx {
namespace {

namespace fs = std::filesystem;

class TableWriterTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("kvor-table-writer-" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string File(const std::string& name) const {
        const auto utf8 = (folder_ / fs::u8path(name)).u8string();
        return std::string(utf8.begin(), utf8.end());
    }

    fs::path folder_;
};

// What openpyxl, a reader independent of ours, finds in `file` (Linux only). Its widths hold
// the padding of 0.71 that Excel adds to a column of N characters.
std::string ReadBack(const std::string& file) {
    std::string output;
    FILE* pipe = popen((std::string(KVOR_XLSX_READ_BACK) + " '" + file + "'").c_str(), "r");
    if (pipe == nullptr) {
        return "cannot run the reader";
    }
    char buffer[4096];
    while (const std::size_t got = fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, got);
    }
    pclose(pipe);
    return output;
}

void WriteList(const std::string& file) {
    TableWriter writer(file, "Duplikati", {"JMBG", "Broj puta", "Napomena"});
    writer.AddRow({"0101990710006", std::int64_t{3}, "Ана Јовић"});
    writer.AddRow({"1501985710013", std::int64_t{2}});
    writer.AddRow({"", std::int64_t{-7}, "prazno"});
    writer.Close();
}

TEST_F(TableWriterTest, WritesTextCellsAndCountsThatOurReaderReadsBack) {
    const std::string file = File("Дупликати.xlsx");
    WriteList(file);
    SheetReader reader(file);
    EXPECT_EQ(reader.SheetName(), "Duplikati");
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> cells;
    while (reader.NextRow(cells)) {
        rows.push_back(cells);
    }
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                        {"JMBG", "Broj puta", "Napomena"},
                        {"0101990710006", "3", "Ана Јовић"},
                        {"1501985710013", "2"},
                        {"", "-7", "prazno"},
                    }));
}

TEST_F(TableWriterTest, AnIndependentReaderFindsTextCellsAFrozenHeaderAndWideColumns) {
    if (std::string(KVOR_XLSX_READ_BACK).empty()) {
        GTEST_SKIP() << "openpyxl reads the workbooks back on Linux";
    }
    const std::string file = File("list.xlsx");
    WriteList(file);
    EXPECT_EQ(ReadBack(file),
              "sheet Duplikati\n"
              "frozen A2\n"
              "width A 15.7109\n"
              "width B 11.7109\n"
              "width C 11.7109\n"
              "cell A1 s @ 'JMBG'\n"
              "cell B1 s @ 'Broj puta'\n"
              "cell C1 s @ 'Napomena'\n"
              "cell A2 s @ '0101990710006'\n"
              "cell B2 n General 3\n"
              "cell C2 s @ 'Ана Јовић'\n"
              "cell A3 s @ '1501985710013'\n"
              "cell B3 n General 2\n"
              "cell B4 n General -7\n"
              "cell C4 s @ 'prazno'\n");
}

TEST_F(TableWriterTest, LeavesNoFileWhenNotClosed) {
    const std::string file = File("unfinished.xlsx");
    {
        TableWriter writer(file, "List", {"JMBG"});
        writer.AddRow({"0101990710006"});
    }
    EXPECT_FALSE(fs::exists(fs::u8path(file)));
}

TEST_F(TableWriterTest, SaysWhyItCannotWrite) {
    const std::string file = File("no-such-folder/list.xlsx");
    TableWriter writer(file, "List", {"JMBG"});
    try {
        writer.Close();
        ADD_FAILURE() << "no error";
    } catch (const XlsxError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("cannot write \"" + file + "\": ", 0), 0u)
            << error.what();
    }
    EXPECT_FALSE(fs::exists(fs::u8path(file)));

    EXPECT_THROW(TableWriter(File("a.xlsx"), "no [brackets]", {"JMBG"}), XlsxError);
}

#if !defined(_WIN32)
// The rows wait in a temporary file until Close: where it finds no room (here: past the
// file-size limit, as on a full disk), Close fails rather than leave out the rows.
TEST_F(TableWriterTest, RowsWithoutRoomAreAnErrorNotAShortWorkbook) {
    const std::string file = File("short.xlsx");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    bool failed = false;
    {
        TableWriter writer(file, "List", {"JMBG"});
        for (int row = 0; row < 20000; ++row) {
            writer.AddRow({"0101990710006"});
        }
        try {
            writer.Close();
        } catch (const XlsxError& error) {
            failed = true;
            EXPECT_EQ(std::string(error.what()).rfind("cannot write \"" + file + "\": ", 0), 0u)
                << error.what();
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, saved_handler);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(fs::exists(fs::u8path(file)));
}
#endif

TEST_F(TableWriterTest, StopsAtExcelsLastRow) {
    TableWriter writer(File("long.xlsx"), "List", {"JMBG"});
    for (int row = 1; row < 1048576; ++row) {
        writer.AddRow({std::int64_t{row}});
    }
    EXPECT_THROW(writer.AddRow({std::int64_t{0}}), XlsxError);
}

}  // namespace
}  // namespace kvor::xlsx
