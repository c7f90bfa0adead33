#include "check/single_check.h"

#include <gtest/gtest.h>

namespace kvor {
namespace {

TEST(RunSingleCheck, GivesTheMessageAndColourOfTheAnswer) {
    const struct {
        std::string_view entry;
        bool valid;
        const char* reason;
    } cases[] = {
        {"0101990000000", true, "valid number"},
        {"1234567890123", false, "invalid number"},
        {"", false, "empty entry"},
        {" 0101990000000", false, "blank before the number is not trimmed"},
        {"0101990000000 ", false, "blank after the number is not trimmed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const CheckResult result = RunSingleCheck(c.entry);
        EXPECT_EQ(result.valid, c.valid);
        if (c.valid) {
            EXPECT_EQ(result.message, "Uneseni KVOR je tacan.");
            EXPECT_EQ(result.colour, (Rgb{255, 255, 0}));
        } else {
            EXPECT_EQ(result.message, "Uneseni KVOR nije tacan!");
            EXPECT_EQ(result.colour, (Rgb{255, 0, 0}));
        }
        const CheckResult again = RunSingleCheck(c.entry);
        EXPECT_EQ(again.message, result.message) << "same text, same row";
    }
}

}  // namespace
}  // namespace kvor
