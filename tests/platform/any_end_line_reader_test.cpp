#include "platform/io/any_end_line_reader.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_folder.h"

namespace kvor {
namespace {

using kvor::test_support::TempFolder;
using kvor::test_support::WriteBytes;

// The lines of `file`, each long line's pieces joined; `longest_piece` is the most bytes that
// one call handed out.
std::vector<std::string> ReadJoinedLines(const std::string& file, std::size_t block_size,
                                         std::size_t* longest_piece = nullptr) {
    AnyEndLineReader reader(OpenSharedForReading(file), file, block_size);
    std::vector<std::string> lines;
    bool goes_on = false;
    do {
        while (const std::optional<std::string_view> line = reader.NextLine()) {
            if (goes_on) {
                lines.back().append(*line);
            } else {
                lines.emplace_back(*line);
            }
            goes_on = reader.LineGoesOn();
            if (longest_piece != nullptr) {
                *longest_piece = std::max(*longest_piece, line->size());
            }
        }
    } while (reader.Fill());
    reader.Close();
    EXPECT_FALSE(goes_on) << "the last piece ends its line";
    return lines;
}

TEST(AnyEndLineReader, EndsLinesAtCrLfCrOrLf) {
    const std::string long_line(1000, '7');
    const struct {
        const char* reason;
        std::string input;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty file has no lines", "", {}},
        {"CR LF, lone CR and lone LF each end a line",
         "ab\r\ncd\ref\ngh",
         {"ab", "cd", "ef", "gh"}},
        {"LF CR is two line ends", "ab\n\rcd", {"ab", "", "cd"}},
        {"CR CR LF leaves an empty line between", "ab\r\r\ncd", {"ab", "", "cd"}},
        {"line end after the last line adds no line", "ab\n", {"ab"}},
        {"CR LF after the last line adds no line", "ab\r\n", {"ab"}},
        {"empty lines count", "\n\r\n\r", {"", "", ""}},
        {"26, NUL and high bytes are text",
         std::string("a\x1a\0\xff\r\nb", 7),
         {std::string("a\x1a\0\xff", 4), "b"}},
        {"line longer than a block", long_line + "\nx", {long_line, "x"}},
    };
    TempFolder folder;
    const std::string file = (folder.Path() / "numbers.txt").string();
    for (const auto& c : cases) {
        WriteBytes(file, c.input);
        for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                                        std::size_t{64}, AnyEndLineReader::kDefaultBlockSize}) {
            SCOPED_TRACE(std::string(c.reason) + ", block of " + std::to_string(block));
            EXPECT_EQ(ReadJoinedLines(file, block), c.lines);
        }
    }
}

// Lines of up to kWholeLine bytes come whole; a longer one in pieces of bounded size, whatever
// its length, which join to the line.
TEST(AnyEndLineReader, GivesALongLineInPiecesOfBoundedSize) {
    constexpr std::size_t kWhole = AnyEndLineReader::kWholeLine;
    const std::string whole(kWhole, '1');
    const std::string long_line(40 * kWhole + 3, '2');
    TempFolder folder;
    const std::string file = (folder.Path() / "numbers.txt").string();
    WriteBytes(file, "a\r\n" + whole + "\r" + long_line + "\r\n" + whole + "\n" + long_line);
    for (const std::size_t block : {std::size_t{7}, std::size_t{1000}, std::size_t{5000},
                                    AnyEndLineReader::kDefaultBlockSize}) {
        SCOPED_TRACE("block of " + std::to_string(block));
        std::size_t longest_piece = 0;
        EXPECT_EQ(ReadJoinedLines(file, block, &longest_piece),
                  (std::vector<std::string>{"a", whole, long_line, whole, long_line}));
        EXPECT_LE(longest_piece, 2 * std::max(block, kWhole));
    }
}

// A read that fills the whole room asked for says that more may be at hand; a short one, that the
// next read may wait (or find the end).
TEST(AnyEndLineReader, TellsWhetherTheLastReadWasShort) {
    const TempFolder folder;
    const std::filesystem::path file = folder.Path() / "lines.txt";
    WriteBytes(file, "abcdef");
    AnyEndLineReader reader(OpenSharedForReading(file.string()), file.string(), 4);
    ASSERT_TRUE(reader.Fill());
    EXPECT_FALSE(reader.LastReadWasShort()) << "4 of 4 bytes";
    EXPECT_EQ(reader.NextLine(), std::nullopt);
    ASSERT_TRUE(reader.Fill());
    EXPECT_TRUE(reader.LastReadWasShort()) << "the last 2 bytes";
    ASSERT_TRUE(reader.Fill());
    EXPECT_EQ(reader.NextLine(), "abcdef");
    reader.Close();
}

#if !defined(_WIN32)  // a POSIX pipe; Windows programs get their pipes from the shell
// On a pipe, each line is handed out as soon as its end has come, before the reader waits for
// more; a line feed that comes later still belongs to the carriage return before it.
TEST(AnyEndLineReader, HandsOutEachLineBeforeWaitingForMore) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    FileHandle write_end(ends[1]);
    AnyEndLineReader reader{FileHandle(ends[0]), "pipe"};
    const auto send = [&](std::string_view bytes) {
        ASSERT_EQ(::write(write_end.Get(), bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    };
    send("ab\r");
    ASSERT_TRUE(reader.Fill());
    EXPECT_TRUE(reader.LastReadWasShort()) << "the pipe had no more: the next read may wait";
    EXPECT_EQ(reader.NextLine(), "ab");
    EXPECT_EQ(reader.NextLine(), std::nullopt);
    send("\ncd");
    ASSERT_TRUE(reader.Fill());
    EXPECT_EQ(reader.NextLine(), std::nullopt) << "cd has no end yet";
    write_end.Close();
    ASSERT_TRUE(reader.Fill());
    EXPECT_EQ(reader.NextLine(), "cd");
    EXPECT_EQ(reader.NextLine(), std::nullopt);
    EXPECT_FALSE(reader.Fill());
}
#endif

}  // namespace
}  // namespace kvor
