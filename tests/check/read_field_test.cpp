#include "check/internal/read_field.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kvor::internal {
namespace {

using namespace std::string_view_literals;

TEST(ReadField, ReadsLenientlyAndNeverFails) {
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

}  // namespace
}  // namespace kvor::internal
