#include "check/number_details.h"

#include <gtest/gtest.h>

#include <string_view>

#include "check/citizen_number.h"

namespace kvor {
namespace {

using namespace std::string_view_literals;

TEST(ExplainCitizenNumber, NamesTheFirstRuleThatFails) {
    const struct {
        std::string_view text;
        FailedRule failed;
        const char* reason;
    } cases[] = {
        {"", FailedRule::kLength, "empty text"},
        {"010199000000", FailedRule::kLength, "12 characters"},
        {"0101990000000 ", FailedRule::kLength, "trailing blank"},
        {"0101990000001", FailedRule::kCheckDigit, "wrong check digit"},
        {"1234567890123", FailedRule::kCheckDigit, "check digit comes before the bad date"},
        {"3104990000000", FailedRule::kDate, "31 April"},
        {"2902100000009", FailedRule::kDate, "29 February 2100"},
        {"0013990000004", FailedRule::kDate, "month 13"},
        {"3104879000000", FailedRule::kDate, "date comes before the year: 31 April 1879"},
        {"0101879000000", FailedRule::kYear, "1879"},
        {"0101201000000", FailedRule::kYear, "2201"},
        {"0101879600007", FailedRule::kYear, "year comes before the region: 1879, region 6"},
        {"0101990600008", FailedRule::kRegion, "first region digit 6"},
        {"0101990000000", FailedRule::kNone, "valid"},
        {"O101990000000", FailedRule::kNone, "letter O reads as day 0"},
        {"01xC990000004", FailedRule::kNone, "month xC reads as 12"},
        {"010199000000x", FailedRule::kNone, "non-digit check character where 0 is expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(ExplainCitizenNumber(c.text).failed, c.failed) << c.text;
        EXPECT_EQ(CheckCitizenNumber(c.text), c.failed == FailedRule::kNone) << c.text;
    }
}

TEST(ExplainCitizenNumber, GivesTheFieldsAsTheCheckReadsThem) {
    const struct {
        std::string_view text;
        int day, month, year;
        std::string_view region, serial;
        const char* reason;
    } cases[] = {
        {"0101990000000", 1, 1, 1990, "00", "000", "plain digits"},
        {"1505985710501", 15, 5, 1985, "71", "050", "region 71"},
        {"3112999800126", 31, 12, 1999, "80", "012", "last day of a year"},
        {"0101000719995", 1, 1, 2000, "71", "999", "three-digit year 000 is 2000"},
        {"2902900000007", 29, 2, 1900, "00", "000", "29 February 1900"},
        {"0001990000006", 0, 1, 1990, "00", "000", "day 00 as given"},
        {"-101990000000", -1, 1, 1990, "00", "000", "day -1 as given"},
        {"01xC990000004", 1, 12, 1990, "00", "000", "hexadecimal month"},
        {"0101-99000008", 1, 1, 1901, "00", "000", "year -99 gives 1901"},
        {"01019908x1232", 1, 1, 1990, "8x", "123", "region bytes as given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const NumberDetails details = ExplainCitizenNumber(c.text);
        ASSERT_EQ(details.failed, FailedRule::kNone) << c.text;
        EXPECT_EQ(details.day, c.day);
        EXPECT_EQ(details.month, c.month);
        EXPECT_EQ(details.year, c.year);
        EXPECT_EQ(details.region, c.region);
        EXPECT_EQ(details.serial, c.serial);
    }
}

TEST(FailedRuleName, NamesEveryRule) {
    EXPECT_EQ(FailedRuleName(FailedRule::kNone), "");
    EXPECT_EQ(FailedRuleName(FailedRule::kLength), "length");
    EXPECT_EQ(FailedRuleName(FailedRule::kCheckDigit), "check digit");
    EXPECT_EQ(FailedRuleName(FailedRule::kDate), "date");
    EXPECT_EQ(FailedRuleName(FailedRule::kYear), "year");
    EXPECT_EQ(FailedRuleName(FailedRule::kRegion), "region");
}

}  // namespace
}  // namespace kvor
