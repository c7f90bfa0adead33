#include "check/citizen_number.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kvor {
namespace {

using namespace std::string_view_literals;

struct NumberCase {
    std::string_view text;
    bool valid;
    const char* reason;
};

TEST(CheckCitizenNumber, FollowsEveryRule) {
    const NumberCase cases[] = {
        {"0101990000000", true, "1 January 1990, sum 55, remainder 0"},
        {"0301990000000", true, "sum 67, remainder 1 also expects 0"},
        {"0101990000001", false, "wrong check digit"},
        {"1234567890123", false, "wrong check digit and no such date"},
        {"", false, "empty text"},
        {"010199000000", false, "12 characters"},
        {" 0101990000000", false, "leading blank makes 14 characters"},
        {"0101990000000 ", false, "trailing blank makes 14 characters"},
        {"O101990000000", true, "letter O counts 0 in the sum and the day reads as 0"},
        {"0001990000006", true, "day 00 has no lower bound"},
        {"3104990000000", false, "31 April does not exist"},
        {"3004900000002", true, "30 April"},
        {"3101990000001", true, "31 January"},
        {"0013990000004", false, "month 13"},
        {"0000990000000", false, "month 00"},
        {"2902900000007", true, "29 February 1900 counts as leap"},
        {"2902000000001", true, "29 February 2000"},
        {"2902100000009", false, "2100 is not a leap year"},
        {"2902990000000", false, "1999 is not a leap year"},
        {"0101880000005", true, "1880, first year in range"},
        {"0101200000006", true, "2200, last year in range"},
        {"0101879000000", false, "1879 below the range"},
        {"0101201000000", false, "2201 above the range"},
        {"0101990600008", false, "first region digit 6"},
        {"0101990700002", true, "first region digit 7"},
        {"010199000000x", true, "non-digit check character where 0 is expected"},
        {"-101990000000", true, "day field -1 reads as -1, no lower bound"},
        {"01xC990000004", true, "month field xC reads as hexadecimal 12"},
        {"0101-99000008", true, "year field -99 gives 1901"},
        {"0101990000000\0"sv.substr(0, 13), true, "exactly 13 bytes taken from a longer buffer"},
        {"\xff\xff\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80"sv, false,
         "high bytes count 0, day 0 and month 0 fail"},
        {"01\x00"
         "1990000000"sv,
         false, "NUL ends the month field before its digit: month 0"},
        {"011\x00"
         "990000000"sv,
         true, "NUL ends the month field after 1: January"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " (" + c.reason + ")");
        EXPECT_EQ(CheckCitizenNumber(c.text), c.valid);
    }
}

TEST(ReadField, IsLenientLikeTheRunTimeConversion) {
    struct FieldCase {
        std::string_view field;
        std::int32_t value;
        const char* reason;
    };
    const FieldCase cases[] = {
        {"05", 5, "leading zero"},
        {" 5", 5, "leading blank skipped"},
        {"5 ", 5, "stops at the blank"},
        {"-1", -1, "sign kept when the field ends on a digit"},
        {"-1x", 1, "sign dropped when reading stops early"},
        {"+7", 7, "plus sign"},
        {"-99", -99, "smallest value"},
        {"999", 999, "largest decimal value"},
        {"$1", 1, "dollar prefix is hexadecimal"},
        {"x1", 1, "x prefix"},
        {"XfF", 255, "X prefix, digits in either case"},
        {"0x1", 1, "0x prefix"},
        {"xC", 12, "hexadecimal C"},
        {"1x", 1, "stops at x"},
        {"0a", 0, "a is no decimal digit"},
        {"ab", 0, "no digit at all"},
        {"O1", 0, "letter O stops at once"},
        {"", 0, "empty field"},
        {"  ", 0, "only blanks"},
        {"-", 0, "lone sign"},
        {"$", 0, "lone prefix"},
        {"0x", 0, "lone 0x prefix"},
        {"-x1", 0, "no hexadecimal after a sign"},
        {"- 1", 0, "blank after the sign stops"},
        {"5\0"
         "9"sv,
         5, "NUL ends the field"},
        {"\0"
         "12"sv,
         0, "NUL at the start leaves nothing"},
        {"-5\0"sv, -5, "field ending at NUL keeps its sign"},
        {"\xb5", 0, "high byte is no digit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reason));
        EXPECT_EQ(ReadField(c.field), c.value);
    }
}

TEST(CountsAsLeapYear, GregorianWith1900) {
    const struct {
        std::int32_t year;
        bool leap;
        const char* reason;
    } cases[] = {
        {1996, true, "divisible by 4, not by 100"},
        {2024, true, "divisible by 4, not by 100"},
        {1880, true, "the first year of the range, divisible by 4"},
        {1999, false, "not divisible by 4"},
        {2023, false, "not divisible by 4"},
        {1900, true, "divisible by 100, yet counted as leap all the same"},
        {1800, false, "divisible by 100 and not by 400: only 1900 is an exception"},
        {2100, false, "divisible by 100 and not by 400"},
        {2200, false, "the last year of the range, divisible by 100 and not by 400"},
        {2000, true, "divisible by 400"},
        {2400, true, "divisible by 400"},
        {0, true, "zero is divisible by 400"},
        {-4, true, "negative years: signed remainders are 0 all the same"},
        {-100, false, "negative, divisible by 100 and not by 400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + ": " + c.reason);
        EXPECT_EQ(CountsAsLeapYear(c.year), c.leap);
    }
}

}  // namespace
}  // namespace kvor
