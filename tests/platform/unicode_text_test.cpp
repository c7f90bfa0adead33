#include "platform/io/unicode_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kvor {
namespace {

TEST(UnicodeText, FileNamesGoThereAndBackExactly) {
    const struct {
        const char* reason;
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {"ASCII", u"KVOR.txt", "KVOR.txt"},
        {"Serbian Latin", u"\u010Ca\u010Dak.txt",
         "\xC4\x8C"
         "a\xC4\x8D"
         "ak.txt"},
        {"Cyrillic", u"\u0427\u0430\u0447\u0430\u043A", "\xD0\xA7\xD0\xB0\xD1\x87\xD0\xB0\xD0\xBA"},
        {"outside the basic plane", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"a lone high surrogate, which Windows allows", std::u16string{u'x', char16_t{0xD83D}},
         "x\xED\xA0\xBD"},
        {"a lone low surrogate at the start", std::u16string{char16_t{0xDE00}, u'y'},
         "\xED\xB8\x80y"},
        {"the two halves the wrong way round", std::u16string{char16_t{0xDE00}, char16_t{0xD83D}},
         "\xED\xB8\x80\xED\xA0\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(UnicodeText, WhatIsNotUtf8BecomesTheReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* reason;
        std::string bytes;
        std::string valid;
    } cases[] = {
        {"UTF-8 stays",
         "\xC4\x8C"
         "a\xF0\x9F\x98\x80",
         "\xC4\x8C"
         "a\xF0\x9F\x98\x80"},
        {"a lone surrogate", "x\xED\xA0\xBDy", "x" + replacement + "y"},
        {"a byte that starts nothing",
         "a\xFF"
         "b",
         "a" + replacement + "b"},
        {"a sequence cut short at the end", "a\xC4", "a" + replacement},
        {"a sequence cut short by ASCII",
         "\xE2\x82"
         "a",
         replacement + replacement + "a"},
        {"spelled longer than it needs", "\xC0\xAF", replacement + replacement},
        {"past the last character", "\xF4\x90\x80\x80",
         replacement + replacement + replacement + replacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(ValidUtf8(c.bytes), c.valid);
    }
    EXPECT_EQ(Utf8ToUtf16("a\xFF"), u"a\uFFFD");
}

}  // namespace
}  // namespace kvor
