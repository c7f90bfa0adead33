// CheckCitizenNumber answers by fast paths for plain digits (check_paths.h). These tests hold
// every path this processor can run to the rules applied one by one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "check/internal/check_paths.h"
#include "check/internal/checksum.h"
#include "check/internal/general_rules.h"

namespace kvor::internal {
namespace {

// The paths this processor can run, less the rules themselves.
std::vector<CheckPath> PathsHere() {
    std::vector<CheckPath> paths;
    for (const CheckPath& path : CheckPaths().subspan(1)) {
        if (path.runs_here()) {
            paths.push_back(path);
        }
    }
    return paths;
}

::testing::AssertionResult Agree(const std::vector<CheckPath>& paths, const std::string& text) {
    const bool rules = CheckByGeneralRules(text);
    for (const CheckPath& path : paths) {
        if (path.check(text) != rules) {
            return ::testing::AssertionFailure()
                   << path.name << " says " << !rules << " on \"" << text << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(FastPaths, AgreeWithTheRulesOnEveryDayMonthAndYearBoundary) {
    const auto paths = PathsHere();
    const char* years[] = {"000", "004", "100", "104", "196", "199", "200", "201",
                           "379", "499", "500", "879", "880", "900", "956", "999"};
    const char* tails[] = {"00000", "60123", "71234", "99999"};
    for (int day = 0; day < 100; ++day) {
        for (int month = 0; month < 100; ++month) {
            for (const char* year : years) {
                for (const char* tail : tails) {
                    char first12[16];
                    std::snprintf(first12, sizeof first12, "%02d%02d%s%s", day, month, year, tail);
                    ASSERT_TRUE(Agree(paths, WithCheckDigit(first12)));
                }
            }
        }
    }
}

TEST(FastPaths, AgreeWithTheRulesOnOddBytesAndLengths) {
    const auto paths = PathsHere();
    // Digits mixed with the bytes that the lenient field reading treats specially.
    const std::string alphabet = std::string("0123456789 -+$xX0aAfFgG\x1a\xff\x80") + '\0';
    std::mt19937 random(7);
    for (int n = 0; n < 200000; ++n) {
        std::string text(13, '0');
        for (char& c : text) {
            c = random() % 3 == 0 ? alphabet[random() % alphabet.size()]
                                  : static_cast<char>('0' + random() % 10);
        }
        if (random() % 2 == 0) {
            text = WithCheckDigit(text);
        }
        if (random() % 8 == 0) {
            text.resize(random() % 16);  // valid or not, a wrong length always fails
        }
        ASSERT_TRUE(Agree(paths, text));
    }
}

}  // namespace
}  // namespace kvor::internal
