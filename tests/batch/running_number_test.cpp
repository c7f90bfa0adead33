#include "batch/running_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace kvor {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The piece formatted the plain way: right-aligned in 5 places, never cut.
std::string Plain(std::int64_t value) {
    char text[64];
    std::snprintf(text, sizeof text, "<%5lld>", static_cast<long long>(value));
    return text;
}

TEST(RunningNumber, CountsAsThePlainFormattingAcrossEveryCarry) {
    const struct {
        std::string_view reason;
        std::int64_t from;
        int steps;
    } cases[] = {
        {"from zero, past 9 to 10", 0, 12},
        {"99 to 100", 97, 5},
        {"10 on to 112, carrying into the tens", 10, 102},
        {"9999 to 10000, the last place", 9998, 4},
        {"99999 to 100000, wider than the field", 99998, 4},
        {"999999 to 1000000", 999998, 4},
        {"a carry inside a wide number", 1234599, 3},
        {"99999999 to 100000000", 99999998, 4},
        {"999999999 to 1000000000", 999999998, 4},
        {"past 2^31 - 1, where 32 bits would wrap around", kInt32Max - 160, 200},
        {"past 2^32", 4294967290, 12},
        {"9999999999 to 10000000000, eleven places", 9999999998, 4},
        {"to nineteen places", 999999999999999998, 4},
        {"negative counts, up through 0 and 1", -12, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reason));
        RunningNumber number("<", 5, ">", c.from);
        std::int64_t value = c.from;
        ASSERT_EQ(number.Text(), Plain(value));
        for (int step = 0; step < c.steps; ++step) {
            // Skipping any number of counts up to the next carry beyond the tens place gives
            // what as many counts give.
            const std::uint32_t most =
                number.StepsBeforeCarry() + 10 * number.TensCarriesBeforeCarry();
            RunningNumber counted = number;
            for (std::uint32_t steps = 0; steps <= most; ++steps) {
                RunningNumber skipped = number;
                skipped.Skip(steps);
                ASSERT_EQ(skipped.Value(), counted.Value()) << steps << " skipped";
                ASSERT_EQ(skipped.Text(), counted.Text()) << steps << " skipped";
                counted.Next();
            }
            if (number.TensCarriesBeforeCarry() == 0) {
                RunningNumber skipped = number;
                skipped.Skip(number.StepsBeforeCarry());
                EXPECT_EQ(skipped.Text().substr(0, number.OnesPlace()),
                          number.Text().substr(0, number.OnesPlace()))
                    << "only the last place changes";
            }

            number.Next();
            ++value;
            EXPECT_EQ(number.Value(), value);
            EXPECT_EQ(number.Text(), Plain(value));
        }
    }
    RunningNumber least("<", 5, ">", std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(least.Text(), "<-9223372036854775808>") << "the widest number fits";
}

}  // namespace
}  // namespace kvor
