#include "lists/xlsx/internal/cell_text.h"

#include <gtest/gtest.h>

namespace kvor::xlsx::internal {
namespace {

TEST(NumberText, WholeNumbersGiveTheirDigits) {
    const struct {
        const char* written;
        const char* text;
        const char* why;
    } cases[] = {
        {"101990000000", "101990000000", "a whole number as Excel writes it"},
        {"1.01990000000E+11", "101990000000", "E notation with trailing zeros"},
        {"1.0199e11", "101990000000", "E notation, short, lower case"},
        {"101990000000.000", "101990000000", "a zero fraction"},
        {"1501985710013", "1501985710013", "thirteen digits, beyond 32 bits"},
        {"-42", "-42", "negative"},
        {"-0", "0", "negative zero"},
        {"000123", "123", "leading zeros are not the number's"},
        {"12.5", "12.5", "a fraction stays as written"},
        {"-2.5E-3", "-2.5E-3", "a small fraction stays as written"},
        {"1.5E+1", "15", "a fraction that the exponent makes whole"},
        {"1E+300", "1E+300", "too many digits to spell out"},
        {"", "", "an empty value"},
        {"abc", "abc", "no number"},
        {"1e", "1e", "an exponent without digits"},
        {"1.2.3", "1.2.3", "two points"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(NumberText(c.written), c.text) << c.written;
    }
}

}  // namespace
}  // namespace kvor::xlsx::internal
