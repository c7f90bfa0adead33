#include "lists/statistics.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "check/citizen_number.h"
#include "tests/lists/sample_numbers.h"

namespace kvor::lists {
namespace {

using test_support::IsLeapForTheCheck;
using test_support::MakeNumber;
using test_support::MakeNumberText;
using test_support::NumberFields;
using test_support::RandomValidFields;

// The reference: a birthday falls, in a given year, on the birth's month and day, where a day
// 00 stands for the first of the month and 29 February in a year without it for 1 March. The
// age is the number of birthdays from the year after birth up to the as-of date.
struct Reference {
    std::map<int, std::array<std::uint64_t, 2>> age_group_by_sex;  // 21 for born after
    std::array<std::uint64_t, 2> sex{};
    std::map<int, std::uint64_t> decades;
    std::map<int, std::uint64_t> regions;
};

std::tuple<int, int, int> Birthday(const NumberFields& born, int year) {
    if (born.day == 0) {
        return {year, born.month, 1};
    }
    if (born.month == 2 && born.day == 29 && !IsLeapForTheCheck(year)) {
        return {year, 3, 1};
    }
    return {year, born.month, born.day};
}

Reference Expected(const std::vector<NumberFields>& numbers, CalendarDate as_of) {
    const std::tuple<int, int, int> on{as_of.year, as_of.month, as_of.day};
    Reference reference;
    for (const NumberFields& born : numbers) {
        const int female = born.serial >= 500 ? 1 : 0;
        ++reference.sex[static_cast<std::size_t>(female)];
        ++reference.decades[born.year - born.year % 10];
        ++reference.regions[born.region];
        int group = 21;
        if (Birthday(born, born.year) <= on) {
            int age = 0;
            for (int year = born.year + 1; year <= as_of.year; ++year) {
                age += Birthday(born, year) <= on ? 1 : 0;
            }
            group = age >= 100 ? 20 : age / 5;
        }
        ++reference.age_group_by_sex[group][static_cast<std::size_t>(female)];
    }
    return reference;
}

void ExpectMatches(const Statistics& statistics, const Reference& reference) {
    EXPECT_EQ(statistics.sex.male, reference.sex[0]);
    EXPECT_EQ(statistics.sex.female, reference.sex[1]);
    EXPECT_EQ(statistics.counts.valid, reference.sex[0] + reference.sex[1]);
    for (int group = 0; group <= 21; ++group) {
        SCOPED_TRACE(group);
        const auto found = reference.age_group_by_sex.find(group);
        const std::array<std::uint64_t, 2> expected = found == reference.age_group_by_sex.end()
                                                          ? std::array<std::uint64_t, 2>{}
                                                          : found->second;
        const SexCounts& got = group == 21 ? statistics.born_after_as_of
                                           : statistics.age[static_cast<std::size_t>(group)];
        EXPECT_EQ(got.male, expected[0]);
        EXPECT_EQ(got.female, expected[1]);
    }
    std::map<int, std::uint64_t> decades;
    int previous = 0;
    for (const DecadeCount& entry : statistics.decades) {
        EXPECT_GT(entry.decade, previous) << "in ascending order";
        previous = entry.decade;
        decades.emplace(entry.decade, entry.count);
    }
    EXPECT_EQ(decades, reference.decades);
    std::map<int, std::uint64_t> regions;
    previous = -1;
    for (const RegionCount& entry : statistics.regions) {
        EXPECT_GT(entry.code, previous) << "in ascending order";
        previous = entry.code;
        regions.emplace(entry.code, entry.count);
    }
    EXPECT_EQ(regions, reference.regions);
}

TEST(StatisticsBuilder, AgreesWithTheReferenceOnRandomNumbers) {
    const std::vector<NumberFields> numbers = RandomValidFields(200'000);
    const CalendarDate dates[] = {
        {2026, 12, 16},  // today: a few born after it, up to 2200
        {2024, 2, 29},   // a leap day
        {2025, 2, 28},   // the day before 29 February's birthday in a year without it
        {2025, 3, 1},    // ... and its birthday
        {1900, 3, 1},    // after the leap day that only the check counts
        {1950, 1, 1},    // most born after it
        {2200, 12, 31},  // every number born on or before it
    };
    std::vector<std::uint64_t> keys;
    for (const NumberFields& fields : numbers) {
        const std::string text = MakeNumberText(fields);
        ASSERT_TRUE(CheckCitizenNumber(text)) << text;
        keys.push_back(std::stoull(text));
    }
    for (const CalendarDate as_of : dates) {
        SCOPED_TRACE(testing::Message() << as_of.year << "-" << as_of.month << "-" << as_of.day);
        StatisticsBuilder builder(as_of);
        for (const std::uint64_t key : keys) {
            builder.Add(key);
        }
        ExpectMatches(builder.Finish({}), Expected(numbers, as_of));
    }
}

TEST(StatisticsBuilder, AgeTurnsOnTheBirthday) {
    struct Case {
        const char* reason;
        NumberFields born;
        CalendarDate as_of;
        int age;  // -1: born after the as-of date
    };
    const Case cases[] = {
        {"born on the as-of date", {16, 12, 2026, 71, 0}, {2026, 12, 16}, 0},
        {"born the day after it", {17, 12, 2026, 71, 0}, {2026, 12, 16}, -1},
        {"born in a later year", {1, 1, 2150, 71, 0}, {2026, 12, 16}, -1},
        {"the day before the fifth birthday", {17, 12, 2021, 71, 0}, {2026, 12, 16}, 4},
        {"the fifth birthday", {16, 12, 2021, 71, 0}, {2026, 12, 16}, 5},
        {"day 00 reaches its birthday on the first", {0, 3, 2000, 71, 0}, {2025, 3, 1}, 25},
        {"day 00 before its month", {0, 3, 2000, 71, 0}, {2025, 2, 28}, 24},
        {"day 00 of the as-of month in the as-of year", {0, 12, 2026, 71, 0}, {2026, 12, 1}, 0},
        {"29 February on 28 February", {29, 2, 2000, 71, 0}, {2025, 2, 28}, 24},
        {"29 February on 1 March", {29, 2, 2000, 71, 0}, {2025, 3, 1}, 25},
        {"a hundred years and more", {1, 1, 1880, 71, 0}, {2026, 12, 16}, 146},
        {"the day before a hundred", {17, 12, 1926, 71, 0}, {2026, 12, 16}, 99},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.reason);
        StatisticsBuilder builder(test.as_of);
        builder.Add(MakeNumber(test.born));
        const Statistics statistics = builder.Finish({});
        if (test.age < 0) {
            EXPECT_EQ(statistics.born_after_as_of.Total(), 1u);
        } else {
            const std::size_t group = std::min(test.age / 5, 20);
            EXPECT_EQ(statistics.age[group].Total(), 1u) << AgeGroupName(group);
        }
    }
}

TEST(StatisticsBuilder, SexByTheSerialAndTheEngineCountsKept) {
    StatisticsBuilder builder({2026, 12, 16});
    for (const int serial : {0, 499, 500, 999, 250}) {
        builder.Add(MakeNumber({1, 1, 1990, 71, serial}));
    }
    const ListCounts counts{.entries = 9,
                            .distinct = 8,
                            .valid = 123,
                            .duplicates = 1,
                            .leading_zero_lost = 2,
                            .invalid = {{"date", 3}}};
    const Statistics statistics = builder.Finish(counts);
    EXPECT_EQ(statistics.sex.male, 3u);
    EXPECT_EQ(statistics.sex.female, 2u);
    EXPECT_EQ(statistics.counts.valid, 5u) << "the numbers added, whatever the engine said";
    EXPECT_EQ(statistics.counts.entries, 9u);
    EXPECT_EQ(statistics.counts.invalid, counts.invalid);
}

TEST(StatisticsBuilder, AnythingAddedStaysInsideTheTables) {
    StatisticsBuilder builder({2026, 12, 16});
    for (const std::uint64_t number : {std::uint64_t{0}, ~std::uint64_t{0}, 9'999'999'999'999u}) {
        builder.Add(number);
    }
    EXPECT_EQ(builder.Finish({}).counts.valid, 3u);
}

}  // namespace
}  // namespace kvor::lists
