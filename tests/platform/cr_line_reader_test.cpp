#include "platform/io/cr_line_reader.h"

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

std::vector<std::string> ReadAllLines(const std::string& file, std::size_t block_size) {
    CrLineReader reader(file, block_size);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) {
        lines.emplace_back(reader.ReadLine());
    }
    reader.Close();
    return lines;
}

// The same with the fast path for buffered lines first.
std::vector<std::string> ReadAllLinesFast(const std::string& file, std::size_t block_size) {
    CrLineReader reader(file, block_size);
    std::vector<std::string> lines;
    for (;;) {
        if (const std::optional<std::string_view> line = reader.ReadBufferedLine()) {
            lines.emplace_back(*line);
        } else if (reader.AtEnd()) {
            break;
        } else {
            lines.emplace_back(reader.ReadLine());
        }
    }
    reader.Close();
    return lines;
}

// The same with runs of buffered lines first.
std::vector<std::string> ReadAllLinesInRuns(const std::string& file, std::size_t block_size) {
    CrLineReader reader(file, block_size);
    std::vector<std::string> lines;
    for (;;) {
        reader.ReadBufferedLines([&](std::string_view line) { lines.emplace_back(line); });
        if (reader.AtEnd()) {
            break;
        }
        lines.emplace_back(reader.ReadLine());
    }
    reader.Close();
    return lines;
}

// Lines of every length from 0 to 150, so that line ends fall on every place of a block and of
// the 16-byte stretches the reader looks at, a carriage return as the last byte of one and its
// line feed as the first of the next among them.
std::string LinesOfEveryLength(std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t length = 0; length <= 150; ++length) {
        lines.emplace_back(length, static_cast<char>('a' + length % 26));
        text += lines.back() + (length % 3 == 0 ? "\r" : "\r\n");
    }
    return text;
}

TEST(CrLineReader, SplitsLinesAtCarriageReturnsAndStopsAt26) {
    std::vector<std::string> every_length;
    const std::string every_length_text = LinesOfEveryLength(every_length);
    const std::string long_line(1000, '7');
    const struct {
        const char* reason;
        std::string input;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty file has no lines", "", {}},
        {"CR LF ends a line", "ab\r\ncd\r\n", {"ab", "cd"}},
        {"lone CR ends a line", "ab\rcd", {"ab", "cd"}},
        {"lone LF stays in the line", "ab\ncd\n", {"ab\ncd\n"}},
        {"LF before CR is text", "ab\n\rcd", {"ab\n", "cd"}},
        {"CR CR LF leaves an empty line between", "ab\r\r\ncd", {"ab", "", "cd"}},
        {"only one LF belongs to the line end", "ab\r\n\ncd", {"ab", "\ncd"}},
        {"last line without a line end is read", "ab\r\ncd", {"ab", "cd"}},
        {"line end after the last line adds no line", "ab\r\n", {"ab"}},
        {"empty lines count", "\r\n\r\n", {"", ""}},
        {"26 in the middle ends its line and the input",
         std::string("ab\r\ncd\x1a"
                     "ef\r\ngh"),
         {"ab", "cd"}},
        {"26 at the start: no lines",
         std::string("\x1a"
                     "ab\r\n"),
         {}},
        {"26 right after a line end", std::string("ab\r\n\x1a"), {"ab"}},
        {"26 between CR and LF", std::string("ab\r\x1a\n"), {"ab"}},
        {"NUL and high bytes are text",
         std::string("a\0b\xff\x80\r\n", 7),
         {std::string("a\0b\xff\x80", 5)}},
        {"line longer than 255 bytes and than a block", long_line + "\r\nx", {long_line, "x"}},
        {"lines of every length", every_length_text, every_length},
    };
    TempFolder folder;
    const std::string file = (folder.Path() / "KVOR.txt").string();
    for (const auto& c : cases) {
        WriteBytes(file, c.input);
        for (const std::size_t block :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{15}, std::size_t{16},
              std::size_t{17}, std::size_t{64}, CrLineReader::kDefaultBlockSize}) {
            SCOPED_TRACE(std::string(c.reason) + ", block of " + std::to_string(block));
            EXPECT_EQ(ReadAllLines(file, block), c.lines);
            EXPECT_EQ(ReadAllLinesFast(file, block), c.lines);
            EXPECT_EQ(ReadAllLinesInRuns(file, block), c.lines);
        }
    }
}

TEST(CrLineReader, GivesLongLinesInPiecesThatJoinUp) {
    // Around the longest line given whole, and far past it, each ended in a different way.
    const std::string whole(CrLineReader::kWholeLine, 'w');
    const std::string longer = std::string(CrLineReader::kWholeLine + 1, 'l') + "\n";
    const std::string longest(10 * CrLineReader::kWholeLine + 7, 'x');
    const std::vector<std::string> lines = {whole, longer, "", longest, longest};
    const std::string input =
        whole + "\r\n" + longer + "\r\r\n" + longest + "\r" + longest + "\x1a" + "tail";
    TempFolder folder;
    const std::string file = (folder.Path() / "KVOR.txt").string();
    WriteBytes(file, input);
    for (const std::size_t block : {std::size_t{1}, std::size_t{16}, std::size_t{17},
                                    CrLineReader::kWholeLine, CrLineReader::kDefaultBlockSize}) {
        SCOPED_TRACE("block of " + std::to_string(block));
        CrLineReader reader(file, block);
        std::vector<std::string> joined;
        std::size_t largest_piece = 0;
        while (!reader.AtEnd()) {
            std::string line(reader.ReadLine());
            const bool whole_line = !reader.LineGoesOn();
            largest_piece = std::max(largest_piece, line.size());
            while (reader.LineGoesOn()) {
                const std::string_view piece = reader.ReadLine();
                largest_piece = std::max(largest_piece, piece.size());
                line += piece;
            }
            if (line.size() <= CrLineReader::kWholeLine) {
                EXPECT_TRUE(whole_line) << "a line of " << line.size() << " bytes came in pieces";
            }
            joined.push_back(std::move(line));
        }
        EXPECT_EQ(joined, lines);
        EXPECT_LE(largest_piece, CrLineReader::kWholeLine + block) << "what one piece may hold";
    }
}

TEST(CrLineReader, NeverConsumesByte26) {
    TempFolder folder;
    const std::string file = (folder.Path() / "KVOR.txt").string();
    WriteBytes(file,
               "ab\x1a"
               "cd");
    CrLineReader reader(file);
    ASSERT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(), "ab");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(reader.ReadLine(), "") << "reading at the end gives an empty text";
        EXPECT_EQ(reader.ReadBufferedLine(), std::nullopt);
    }
}

}  // namespace
}  // namespace kvor
