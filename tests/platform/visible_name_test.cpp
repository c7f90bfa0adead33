#include "platform/io/visible_name.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/io/io_error.h"

namespace kvor {
namespace {

TEST(VisibleName, EscapesEveryByteThatIsNoPrintableCharacter) {
    const struct {
        const char* why;
        std::string name;
        std::string shown;
    } cases[] = {
        {"plain names stay", "KVOR.txt", "KVOR.txt"},
        {"Serbian letters stay", "Čačak/Извештај.txt", "Čačak/Извештај.txt"},
        {"Windows paths keep their backslashes", "C:\\Users\\KVOR.txt", "C:\\Users\\KVOR.txt"},
        {"a terminal's escape", "a\x1b[31mb.txt", "a\\x1B[31mb.txt"},
        {"line ends, tab and NUL", std::string("a\r\nb\t\0c", 7), "a\\x0D\\x0Ab\\x09\\x00c"},
        {"DEL", "a\x7f.txt", "a\\x7F.txt"},
        {"C1 controls, as UTF-8",
         "a\xc2\x9b"
         "31m",
         "a\\xC2\\x9B31m"},
        {"bytes that are not UTF-8", "\xff\xfe.txt", "\\xFF\\xFE.txt"},
        {"a sequence cut short", "a\xc4", "a\\xC4"},
        {"a sequence spelled too long", "\xc0\xaf", "\\xC0\\xAF"},
        {"a lone surrogate of a Windows name", "a\xed\xa0\x80", "a\\xED\\xA0\\x80"},
        {"a right-to-left override", "a\xe2\x80\xaetxt.exe", "a\\xE2\\x80\\xAEtxt.exe"},
        {"a line separator", "a\xe2\x80\xa8z", "a\\xE2\\x80\\xA8z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(VisibleName(c.name), c.shown);
    }
}

TEST(VisibleName, IsHowIoErrorsShowNames) {
    const std::string name = "a\x1b]0;owned\x07\xff.txt";
    const IoError error(FileOperation::kWriteOverInput, name, 0);
    EXPECT_STREQ(error.what(),
                 "Cannot write the report to \"a\\x1B]0;owned\\x07\\xFF.txt\": it is the input");
    EXPECT_EQ(error.FileName(), name);
    const IoError cut(error, name, 0);
    EXPECT_EQ(std::string(cut.what()).find('\x1b'), std::string::npos) << cut.what();
}

}  // namespace
}  // namespace kvor
