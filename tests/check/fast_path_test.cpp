// CheckCitizenNumber takes a word-at-a-time path for plain digits; these tests hold it to the
// rules applied one by one.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "check/citizen_number.h"
#include "check/internal/general_rules.h"

namespace kvor {
namespace {

// The number with its right check digit, so that the date, year and region rules decide.
std::string WithCheckDigit(std::string first12) {
    constexpr int kWeights[12] = {7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        const char c = first12[static_cast<std::size_t>(i)];
        sum += (c >= '0' && c <= '9' ? c - '0' : 0) * kWeights[i];
    }
    const int r = sum % 11;
    const int check = r <= 1 ? 0 : 11 - r;
    first12 += static_cast<char>('0' + check % 10);  // 10 cannot be written: a wrong digit
    return first12;
}

TEST(CheckCitizenNumber, AgreesWithTheRulesOnEveryDayMonthAndYearBoundary) {
    const char* years[] = {"000", "199", "200", "201", "379", "499",
                           "500", "879", "880", "900", "956", "999"};
    const char* tails[] = {"00000", "60123", "71234", "99999"};
    for (int day = 0; day < 100; ++day) {
        for (int month = 0; month < 100; ++month) {
            for (const char* year : years) {
                for (const char* tail : tails) {
                    char first12[16];
                    std::snprintf(first12, sizeof first12, "%02d%02d%s%s", day, month, year, tail);
                    const std::string number = WithCheckDigit(first12);
                    ASSERT_EQ(CheckCitizenNumber(number), internal::CheckByGeneralRules(number))
                        << number;
                }
            }
        }
    }
}

TEST(CheckCitizenNumber, AgreesWithTheRulesOnOddBytes) {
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
            text = WithCheckDigit(text.substr(0, 12));
        }
        ASSERT_EQ(CheckCitizenNumber(text), internal::CheckByGeneralRules(text)) << text;
    }
}

}  // namespace
}  // namespace kvor
