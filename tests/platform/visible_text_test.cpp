#include "platform/io/visible_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/io/io_error.h"

namespace kvor {
namespace {

using namespace std::string_view_literals;

// VisibleName shows each row as VisibleText does, but for the rows that give it an own form.
TEST(VisibleText, EscapesWhatATerminalWouldNotShowAsItIs) {
    const struct {
        std::string_view text;
        std::string_view visible;
        const char* reason;
        const char* as_name = nullptr;  // nullptr: as `visible`
    } cases[] = {
        {"0101990000000", "0101990000000", "digits stay"},
        {" !\"#'~09AZaz", " !\"#'~09AZaz", "printable ASCII stays"},
        {"a\\b", "a\\\\b", "a backslash is doubled, but kept in a name", "a\\b"},
        {"C:\\Users\\KVOR.txt", "C:\\\\Users\\\\KVOR.txt", "a Windows path reads as typed",
         "C:\\Users\\KVOR.txt"},
        {"\\\x1b", "\\\\\\x1b", "a backslash before an escape", "\\\\x1b"},
        {"01019900\x1b[2J0000", "01019900\\x1b[2J0000", "escape byte"},
        {"\0\t\n\r\x1f"sv, "\\x00\\x09\\x0a\\x0d\\x1f", "control bytes"},
        {"a\x7f", "a\\x7f", "DEL"},
        {"\xc4\x8d\xd1\x9b \xe2\x82\xac \xf0\x9f\x98\x80",
         "\xc4\x8d\xd1\x9b \xe2\x82\xac \xf0\x9f\x98\x80",
         "UTF-8 letters, a sign and an emoji stay"},
        {"\xd0\x98\xd0\xb7\xd0\xb2\xd0\xb5\xd1\x88\xd1\x82\xd0\xb0\xd1\x98.txt",
         "\xd0\x98\xd0\xb7\xd0\xb2\xd0\xb5\xd1\x88\xd1\x82\xd0\xb0\xd1\x98.txt",
         "Serbian Cyrillic stays"},
        {"\xe8\x9a", "\\xe8\\x9a", "a cut UTF-8 character at the end"},
        {"\xc8"
         "a",
         "\\xc8a", "a code-page letter before ASCII"},
        {"\x80\xbf\xff\xfe", "\\x80\\xbf\\xff\\xfe", "bytes that start no character"},
        {"\xc0\xaf\xe0\x80\xaf", "\\xc0\\xaf\\xe0\\x80\\xaf", "overlong forms"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80", "a surrogate"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "past U+10FFFF"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J", "a C1 control (CSI)"},
        {"a\xe2\x80\xae"
         "b",
         "a\\xe2\\x80\\xaeb", "a right-to-left override"},
        {"a\xe2\x80\xa8z", "a\\xe2\\x80\\xa8z", "a line separator"},
        {"\xe2\x81\xa6\xe2\x81\xa9", "\\xe2\\x81\\xa6\\xe2\\x81\\xa9", "directional isolates"},
        {"\xe2\x80\x8b\xef\xbb\xbf", "\\xe2\\x80\\x8b\\xef\\xbb\\xbf", "zero-width marks"},
        {"", "", "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(VisibleText(c.text), c.visible);
        EXPECT_LE(VisibleText(c.text).size(), VisibleTextRoom(c.text.size()));
        EXPECT_EQ(VisibleName(c.text), c.as_name ? std::string_view(c.as_name) : c.visible);
    }
}

TEST(VisibleName, IsHowIoErrorsShowNames) {
    const std::string name = "a\x1b]0;owned\x07\xff.txt";
    const IoError error(FileOperation::kWriteOverInput, name, 0);
    EXPECT_STREQ(error.what(),
                 "Cannot write the report to \"a\\x1b]0;owned\\x07\\xff.txt\": it is the input");
    EXPECT_EQ(error.FileName(), name);
    const IoError cut(error, name, 0);
    EXPECT_EQ(std::string(cut.what()).find('\x1b'), std::string::npos) << cut.what();
}

TEST(VisibleTextPieces, ShowsATextCutAnywhereAsTheWholeText) {
    // Every place of one cut and of two cuts, through characters of every length, a cut one and
    // bytes that are not UTF-8.
    const std::string_view texts[] = {
        "a\xc4\x8d\xe2\x82\xac\xf0\x9f\x98\x80\\\x1b"
        "b",
        "\xf0\x9f\x98"
        "a\xe2\x82\xc4\x8d\xe2\x80\xae\xe8\x9a",
        "\xf0\x9f",
    };
    for (const std::string_view text : texts) {
        const std::string whole = VisibleText(text);
        for (std::size_t first = 0; first <= text.size(); ++first) {
            for (std::size_t second = first; second <= text.size(); ++second) {
                SCOPED_TRACE(std::to_string(first) + ", " + std::to_string(second));
                std::string out(VisibleTextRoom(text.size() + 3 * VisibleTextPieces::kMostHeld),
                                '\0');
                VisibleTextPieces pieces;
                char* end = pieces.Put(out.data(), text.substr(0, first));
                end = pieces.Put(end, text.substr(first, second - first));
                end = pieces.Put(end, text.substr(second));
                end = pieces.End(end);
                EXPECT_EQ(std::string_view(out.data(), end), whole);
            }
        }
    }
}

}  // namespace
}  // namespace kvor
