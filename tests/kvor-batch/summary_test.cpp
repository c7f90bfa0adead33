#include "apps/kvor-batch/summary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kvor {
namespace {

TEST(Summary, CountsInSixtyFourBits) {
    const struct {
        std::int64_t lines;
        std::int64_t failing;
        const char* summary;
    } cases[] = {
        {0, 0, "0 lines read, 0 failing\n"},
        {1, 0, "1 line read, 0 failing\n"},
        {4, 2, "4 lines read, 2 failing\n"},
        {2147483647, 2147483647, "2147483647 lines read, 2147483647 failing\n"},
        {2147483650, 2147483650, "2147483650 lines read, 2147483650 failing\n"},
        {5000000000, 1, "5000000000 lines read, 1 failing\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(Summary(c.lines, c.failing), c.summary);
    }
}

}  // namespace
}  // namespace kvor
