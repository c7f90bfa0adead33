#include "apps/kvor-check/number_answer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "check/internal/checksum.h"
#include "check/number_details.h"
#include "tests/support/random_numbers.h"

namespace kvor {
namespace {

using namespace std::string_view_literals;

std::string Plain(std::string_view text) {
    std::string out;
    AppendPlainAnswer(out, text, ExplainCitizenNumber(text));
    return out;
}

std::string Json(std::string_view text) {
    std::string out;
    AppendJsonAnswer(out, text, ExplainCitizenNumber(text));
    return out;
}

TEST(AppendPlainAnswer, SaysWhyOrWhatTheNumberHolds) {
    const struct {
        std::string_view text;
        std::string_view line;
    } cases[] = {
        {"0101990000000", "0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)\n"},
        {"1505985710501", "1505985710501: valid, born 1985-05-15, region 71, serial 050 (male)\n"},
        {"0101999456783",
         "0101999456783: valid, born 1999-01-01, region 45, serial 678 (female)\n"},
        {"0001990000006", "0001990000006: valid, born 1990-01-00, region 00, serial 000 (male)\n"},
        {"0101005710503", "0101005710503: valid, born 2005-01-01, region 71, serial 050 (male)\n"},
        // Date fields that are not plain digits, as the check reads them.
        {"-101990000000",
         "-101990000000: valid, day -1, month 1, year 1990, region 00, serial 000 (male)\n"},
        {" 101990000000", " 101990000000: valid, born 1990-01-01, region 00, serial 000 (male)\n"},
        {"0101990715x00", "0101990715x00: valid, born 1990-01-01, region 71, serial 5x0\n"},
        {"", ": invalid (length)\n"},
        {"1234567890123", "1234567890123: invalid (check digit)\n"},
        {"3104990000000", "3104990000000: invalid (date)\n"},
        {"0101879000000", "0101879000000: invalid (year)\n"},
        {"0101990600008", "0101990600008: invalid (region)\n"},
        // Bytes that a terminal would take for commands, or not show, in the number, the
        // region and the serial.
        {"\xe8\x9a", "\\xe8\\x9a: invalid (length)\n"},
        {"01019900\x1b"
         "0000",
         "01019900\\x1b0000: valid, born 1990-01-01, region 0\\x1b, serial 000 (male)\n"},
        {"0101990\x7f\x01"
         "5\r\n2",
         "0101990\\x7f\\x015\\x0d\\x0a2: valid, born 1990-01-01, region \\x7f\\x01, serial "
         "5\\x0d\\x0a\n"},
        {"\xc4\x8d\\\x1b[2J", "\xc4\x8d\\\\\\x1b[2J: invalid (length)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Plain(c.text), c.line);
    }
}

TEST(PutPlainAnswerIfValidDigits, AgreesWithTheFullAnswerOrPutsNothing) {
    // Every valid date, year and region field mixed with random serials, on both sides of the
    // year's range and the century's turn, and texts that are not 13 digits.
    test_support::RandomNumbers next;
    std::vector<std::string> texts = {"",
                                      "0101990000000\r",
                                      "010199000000",
                                      "01019900000000",
                                      "010199000000a",
                                      "0101 90000000",
                                      "a101990000000",
                                      "0101990000009",
                                      "0101990600006",
                                      "3102990000000"};
    for (const int year3 : {0, 1, 199, 200, 201, 499, 500, 879, 880, 990, 999}) {
        for (int i = 0; i < 2000; ++i) {
            char digits[13];
            std::snprintf(digits, sizeof digits, "%02u%02u%03d%05u", next(33), next(14), year3,
                          next(100000));
            std::string number = internal::WithCheckDigit(std::string_view(digits, 12));
            if (next(4) == 0) {
                number.back() = static_cast<char>('0' + next(10));
            }
            texts.push_back(number);
        }
    }
    int valid = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const NumberDetails details = ExplainCitizenNumber(text);
        char expected[AnswerRoom(13)];
        char fast[AnswerRoom(13)];
        char* const end = PutPlainAnswerIfValidDigits(fast, text);
        if (details.failed != FailedRule::kNone || text.size() != 13 ||
            text.find_first_not_of("0123456789") != std::string::npos) {
            EXPECT_EQ(end, nullptr);
            continue;
        }
        ++valid;
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(std::string_view(fast, end),
                  std::string_view(expected, PutPlainAnswer(expected, text, details)));
    }
    EXPECT_GT(valid, 5000);  // the mix reaches the formatting, not only the refusals
}

TEST(AppendJsonAnswer, WritesOneEscapedObjectPerLine) {
    const struct {
        std::string_view text;
        std::string_view line;
        const char* reason;
    } cases[] = {
        {"0101990000000",
         R"({"number":"0101990000000","valid":true,"reason":null,"day":1,"month":1,"year":1990,)"
         R"("region":"00","region_name":"naturalised citizens with no citizenship of a republic","serial":"000","sex":"male"})"
         "\n",
         "valid, region not listed"},
        {"1505985710501",
         R"({"number":"1505985710501","valid":true,"reason":null,"day":15,"month":5,"year":1985,)"
         R"("region":"71","region_name":"Belgrade","serial":"050","sex":"male"})"
         "\n",
         "valid, region listed"},
        {"0101999456783",
         R"({"number":"0101999456783","valid":true,"reason":null,"day":1,"month":1,"year":1999,)"
         R"("region":"45","region_name":"Skopje","serial":"678","sex":"female"})"
         "\n",
         "serial 678 is female"},
        {"-101990000000",
         R"({"number":"-101990000000","valid":true,"reason":null,"day":-1,"month":1,"year":1990,)"
         R"("region":"00","region_name":"naturalised citizens with no citizenship of a republic","serial":"000","sex":"male"})"
         "\n",
         "day -1 as the check reads it"},
        {"01019908x1232",
         R"({"number":"01019908x1232","valid":true,"reason":null,"day":1,"month":1,"year":1990,)"
         R"("region":"8x","region_name":null,"serial":"123","sex":"male"})"
         "\n",
         "region not two digits has no name"},
        {"0101990715x00",
         R"({"number":"0101990715x00","valid":true,"reason":null,"day":1,"month":1,"year":1990,)"
         R"("region":"71","region_name":"Belgrade",)"
         R"("serial":"5x0","sex":null})"
         "\n",
         "serial not three digits has no sex"},
        {"",
         R"({"number":"","valid":false,"reason":"length"})"
         "\n",
         "empty"},
        {"1234567890123",
         R"({"number":"1234567890123","valid":false,"reason":"check digit"})"
         "\n",
         "check digit"},
        {"3104990000000",
         R"({"number":"3104990000000","valid":false,"reason":"date"})"
         "\n",
         "date"},
        {"0101201000000",
         R"({"number":"0101201000000","valid":false,"reason":"year"})"
         "\n",
         "year"},
        {"0101990600008",
         R"({"number":"0101990600008","valid":false,"reason":"region"})"
         "\n",
         "region"},
        {"\xe8\x9a\xff\x80",
         R"({"number":"\u00e8\u009a\u00ff\u0080","valid":false,"reason":"length"})"
         "\n",
         "bytes above 127 as \\u00XX"},
        {"a\"b\\c\x01\x1f\x7f\t"sv,
         R"({"number":"a\"b\\c\u0001\u001f\u007f\u0009","valid":false,"reason":"length"})"
         "\n",
         "quote, backslash and control bytes escaped"},
        {"\0x"sv,
         R"({"number":"\u0000x","valid":false,"reason":"length"})"
         "\n",
         "NUL escaped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(Json(c.text), c.line);
    }
}

TEST(LongTextAnswer, GivesTheWholeTextsAnswerPieceByPiece) {
    const std::string texts[] = {
        std::string(14, '7'),
        "0101990000000" + std::string(5000, ' '),
        "a\xc4\x8d\xe2\x82\xac\x1b\\\"\xff" + std::string(3000, 'x') + "\xf0\x9f\x98\x80",
    };
    for (const std::string& text : texts) {
        for (const bool json : {false, true}) {
            for (const std::size_t piece :
                 {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{1000}, text.size()}) {
                SCOPED_TRACE(text.substr(0, 20) + (json ? ", JSON" : ", plain") + ", pieces of " +
                             std::to_string(piece));
                std::string out(
                    LongTextAnswer::PieceRoom(text.size()) * 2 + 2 * LongTextAnswer::kEdgeRoom,
                    '\0');
                LongTextAnswer answer(json);
                char* end = answer.Start(out.data());
                for (std::size_t at = 0; at < text.size(); at += piece) {
                    end = answer.Piece(end, std::string_view(text).substr(at, piece));
                }
                end = answer.End(end);
                EXPECT_EQ(std::string_view(out.data(), end), json ? Json(text) : Plain(text));
            }
        }
    }
}

}  // namespace
}  // namespace kvor
