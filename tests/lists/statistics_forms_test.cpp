#include <gtest/gtest.h>

#include <string>

#include "lists/statistics.h"
#include "lists/statistics_csv.h"
#include "lists/statistics_html.h"
#include "lists/statistics_json.h"
#include "lists/statistics_text.h"
#include "tests/lists/sample_numbers.h"

namespace kvor::lists {
namespace {

using test_support::MakeNumber;

// Three numbers on 16 December 2026: a man of 36 from Belgrade, a woman of 0 from Zagreb, a
// woman born in 2150 from region 20, which has no name; and the engine's counts beside them.
Statistics SmallList() {
    StatisticsBuilder builder({2026, 12, 16});
    builder.Add(MakeNumber({15, 5, 1990, 71, 50}));
    builder.Add(MakeNumber({0, 1, 2026, 33, 777}));
    builder.Add(MakeNumber({1, 1, 2150, 20, 500}));
    return builder.Finish({.entries = 12,
                           .distinct = 9,
                           .valid = 3,
                           .duplicates = 3,
                           .leading_zero_lost = 1,
                           .invalid = {{"year", 1}, {"check digit", 4}, {"date", 0}}});
}

TEST(StatisticsJson, KeepsTheDocumentedShapeAndOrder) {
    EXPECT_EQ(StatisticsJson(SmallList()),
              R"({"entries":12,"distinct":9,"valid":3,"invalid":{"check digit":4,"date":0,)"
              R"("year":1},"duplicates":3,"leading_zero_lost":1,"sex":{"male":1,"female":2},)"
              R"("age":{"0-4":1,"5-9":0,"10-14":0,"15-19":0,"20-24":0,"25-29":0,"30-34":0,)"
              R"("35-39":1,"40-44":0,"45-49":0,"50-54":0,"55-59":0,"60-64":0,"65-69":0,)"
              R"("70-74":0,"75-79":0,"80-84":0,"85-89":0,"90-94":0,"95-99":0,"100+":0},)"
              R"("decade":{"1990":1,"2020":1,"2150":1},"region":{"20":1,"33":1,"71":1},)"
              R"("born_after_as_of":1})"
              "\n");
}

TEST(StatisticsJson, EmptyListHasEveryKey) {
    const std::string json = StatisticsJson(StatisticsBuilder({2026, 1, 1}).Finish({}));
    EXPECT_NE(json.find(R"("invalid":{},)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("decade":{},"region":{},)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("100+":0})"), std::string::npos) << json;
}

TEST(StatisticsText, TablesAlignAndNameTheRegions) {
    const std::string text = StatisticsText(SmallList());
    const char* lines[] = {
        "Statistics as of 2026-12-16\n",
        "\nList                       Count\nEntries                       12\n",
        "Invalid: check digit           4\n",  // the check's order, not the names'
        "Born after the as-of date      1\n",
        "\nSex     Count     %\nmale        1  33.3\nfemale      2  66.7\n",
        "\nAge    Male  Female  Total     %\n0-4       0       1      1  33.3\n",
        "100+      0       0      0   0.0\n",
        "\nDecade  Count     %\n1990        1  33.3\n",
        "20 (not listed)      1  33.3\n33 Zagreb            1  33.3\n71 Belgrade          1  "
        "33.3\n",
    };
    for (const char* line : lines) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
    }
    EXPECT_LT(text.find("check digit"), text.find("Invalid: year"));
}

TEST(StatisticsCsv, CellsThatASpreadsheetKeepsAsWritten) {
    const std::string csv = StatisticsCsv(SmallList());
    const char* lines[] = {
        "Statistics as of 2026-12-16\r\n\r\nList;Count\r\nEntries;12\r\n",
        "\r\nSex;Count\r\nmale;1\r\nfemale;2\r\n",
        "\r\nAge;Male;Female;Total\r\n0 to 4;0;1;1\r\n5 to 9;0;0;0\r\n",
        "95 to 99;0;0;0\r\n100 and over;0;0;0\r\n",
        "\r\nRegion;Count\r\n20 (not listed);1\r\n33 Zagreb;1\r\n71 Belgrade;1\r\n",
    };
    for (const char* line : lines) {
        EXPECT_NE(csv.find(line), std::string::npos) << line << "\nin:\n" << csv;
    }
    EXPECT_EQ(csv.find('%'), std::string::npos) << "no shares with a decimal point";
    EXPECT_EQ(csv.find("\n\n"), std::string::npos) << "every line ends with CR LF";
}

TEST(StatisticsHtml, EscapesTheListNameAndNeedsNoOtherFile) {
    const std::string name = R"(<script>alert("a&b")</script> 'x'.csv)";
    const std::string html = StatisticsHtml(SmallList(), name);
    const std::string escaped =
        "&lt;script&gt;alert(&quot;a&amp;b&quot;)&lt;/script&gt; &#39;x&#39;.csv";
    EXPECT_NE(html.find("<title>KVOR statistics: " + escaped + "</title>"), std::string::npos);
    EXPECT_NE(html.find("<h1>Statistics of " + escaped + "</h1>"), std::string::npos);
    for (const char* outside : {"<script", "<link", "src=", "href=", "url(", "@import",
                                "@font-face", "http://", "https://"}) {
        std::string rest = html;
        // The only address on the page is the SVG namespace's name, which is never fetched.
        for (std::size_t at; (at = rest.find("http://www.w3.org/2000/svg")) != std::string::npos;) {
            rest.erase(at, 26);
        }
        EXPECT_EQ(rest.find(outside), std::string::npos) << outside;
    }
}

TEST(StatisticsHtml, BarsCarryTheirCountsAndLengths) {
    const std::string html = StatisticsHtml(SmallList(), "list");
    // The longest pyramid bar is 230 pixels; one of 1 in a pyramid whose largest is 1 is that.
    EXPECT_NE(html.find(R"(data-chart="age" data-max="1" data-length="230.00")"),
              std::string::npos);
    EXPECT_NE(html.find(R"(<rect class="bar female" data-key="0-4" data-sex="female" )"
                        R"(data-count="1" x="350.00" y="342.00" width="230.00")"),
              std::string::npos);
    EXPECT_NE(html.find(R"(data-key="20" data-count="1")"), std::string::npos);
    EXPECT_NE(html.find("20 (not listed)"), std::string::npos);
}

TEST(StatisticsHtml, EmptyListGivesAWholePage) {
    const std::string html = StatisticsHtml(StatisticsBuilder({2026, 1, 1}).Finish({}), "empty");
    for (const char* chart : {"sex", "age", "decade", "region"}) {
        EXPECT_NE(html.find(std::string("data-chart=\"") + chart + "\" data-max=\"0\""),
                  std::string::npos)
            << chart;
    }
    EXPECT_EQ(html.find("nan"), std::string::npos);
    EXPECT_TRUE(html.ends_with("</body>\n</html>\n"));
}

}  // namespace
}  // namespace kvor::lists
