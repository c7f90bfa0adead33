// CheckCitizenNumber answers by fast paths for plain digits: by machine words, and with vector
// instructions where the processor has them. These tests hold each to the rules applied one by
// one.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "check/citizen_number.h"
#include "check/internal/checksum.h"
#include "check/internal/fast_paths.h"
#include "check/internal/general_rules.h"
#include "check/internal/wide_check.h"

namespace kvor::internal {
namespace {

struct Path {
    const char* name;
    bool (*check)(std::string_view) noexcept;
};

#if defined(KVOR_HAS_WIDE_CHECK)
// The four-number check, as a path for one text: 13 plain digits go in each place in turn among
// partner numbers, the byte past each number being 0xFF. An answer that depends on the place,
// or a partner's answer that is wrong, is turned into a wrong answer here; other texts take the
// rules, as the batch check never gives them to this check.
KVOR_AVX2 bool CheckByWideRegisters(std::string_view text) noexcept {
    const bool plain =
        text.size() == kNumberLength &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!plain) {
        return CheckByGeneralRules(text);
    }
    constexpr std::string_view kPassing = "0101990710008";  // day 01, month 01, 1990
    constexpr std::string_view kFailing = "3102990710000";  // 31 February
    const std::string_view partners[] = {kPassing, kFailing, kFailing, kPassing};
    bool answer = false;
    for (std::size_t place = 0; place < 4; ++place) {
        alignas(32) unsigned char digits[64] = {};
        for (std::size_t number = 0; number < 4; ++number) {
            const std::string_view digits_of = number == place ? text : partners[number];
            for (std::size_t i = 0; i < kNumberLength; ++i) {
                digits[16 * number + i] = static_cast<unsigned char>(digits_of[i] - '0');
            }
            digits[16 * number + 15] = 0xFF;
        }
        const unsigned passes = CheckFourInWideRegisters(
            _mm256_load_si256(reinterpret_cast<const __m256i*>(digits)),
            _mm256_load_si256(reinterpret_cast<const __m256i*>(digits + 32)));
        for (std::size_t number = 0; number < 4; ++number) {
            const bool passing = (passes >> number & 1) != 0;
            if (number == place) {
                if (place != 0 && passing != answer) {
                    return !CheckByGeneralRules(text);
                }
                answer = passing;
            } else if (passing != (partners[number] == kPassing)) {
                return !CheckByGeneralRules(text);
            }
        }
    }
    return answer;
}
#endif

// The shipped check and every fast path this processor can run.
std::vector<Path> PathsHere() {
    std::vector<Path> paths = {{"CheckCitizenNumber", CheckCitizenNumber},
                               {"CheckByWords", CheckByWords}};
    if (HasVectorCheck()) {
        paths.push_back({"CheckByVectors", CheckByVectors});
    }
#if defined(KVOR_HAS_WIDE_CHECK)
    if (HasWideCheck()) {
        paths.push_back({"CheckFourInWideRegisters", CheckByWideRegisters});
    }
#endif
    return paths;
}

::testing::AssertionResult Agree(const std::vector<Path>& paths, const std::string& text) {
    const bool rules = CheckByGeneralRules(text);
    for (const Path& path : paths) {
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
