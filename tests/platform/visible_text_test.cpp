#include "platform/io/visible_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kvor {
namespace {

using namespace std::string_view_literals;

TEST(VisibleText, EscapesWhatATerminalWouldNotShowAsItIs) {
    const struct {
        std::string_view text;
        std::string_view visible;
        const char* reason;
    } cases[] = {
        {"0101990000000", "0101990000000", "digits stay"},
        {" !\"#'~09AZaz", " !\"#'~09AZaz", "printable ASCII stays"},
        {"a\\b", "a\\\\b", "a backslash is doubled"},
        {"01019900\x1b[2J0000", "01019900\\x1b[2J0000", "escape byte"},
        {"\0\t\n\r\x1f"sv, "\\x00\\x09\\x0a\\x0d\\x1f", "control bytes"},
        {"a\x7f", "a\\x7f", "DEL"},
        {"\xc4\x8d\xd1\x9b \xe2\x82\xac \xf0\x9f\x98\x80",
         "\xc4\x8d\xd1\x9b \xe2\x82\xac \xf0\x9f\x98\x80",
         "UTF-8 letters, a sign and an emoji stay"},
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
        {"\xe2\x80\x8b\xef\xbb\xbf", "\\xe2\\x80\\x8b\\xef\\xbb\\xbf", "zero-width marks"},
        {"", "", "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(VisibleText(c.text), c.visible);
        EXPECT_LE(VisibleText(c.text).size(), VisibleTextRoom(c.text.size()));
    }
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
