// A list's statistics as the engine reads them, however it splits the work, against a plain
// reference: the list read entry by entry, its distinct valid numbers counted one by one.
#include "lists/statistics_reading.h"

#include <gtest/gtest.h>

#include <set>

#include "check/citizen_number.h"
#include "check/number_details.h"
#include "lists/statistics_json.h"
#include "lists/work_shape.h"
#include "tests/lists/list_files.h"
#include "tests/lists/sample_numbers.h"
#include "tests/support/random_numbers.h"

namespace kvor::lists {
namespace {

constexpr CalendarDate kAsOf{2025, 3, 1};

StatisticsReading ReadStatisticsOneByOne(const std::string& path, bool restore) {
    StatisticsReading reading;
    EntryKeys keys(restore);
    ListReader reader(path, {});
    std::set<std::uint64_t> seen;
    StatisticsBuilder builder(kAsOf);
    ListCounts counts;
    std::string text;
    RawEntry entry;
    while (reader.Next(entry)) {
        const KeyedEntry keyed = keys.Key(entry);
        ++reading.tally.entries;
        reading.tally.invalid += !keyed.valid;
        reading.tally.leading_zero_lost += keyed.leading_zero_lost;
        reading.tally.restored += keyed.restored;
        if (!keyed.valid) {
            ++counts.invalid[std::string(FailedRuleName(keys.Explain(keyed.key, text).failed))];
        }
        if (seen.insert(keyed.key).second && keyed.valid) {
            ++reading.distinct_valid;
            if (EntryKeys::IsNumber(keyed.key)) {
                builder.Add(keyed.key);
            }
        }
    }
    reading.tally.name = reader.Name();
    reading.tally.empty = reader.EmptyEntries();
    reading.tally.distinct = seen.size();
    counts.entries = reading.tally.entries;
    counts.distinct = reading.tally.distinct;
    counts.duplicates = reading.tally.Duplicates();
    counts.leading_zero_lost = reading.tally.leading_zero_lost;
    reading.statistics = builder.Finish(counts);
    return reading;
}

TEST(StatisticsReadingTest, AgreesWithTheReferenceHoweverTheWorkIsSplit) {
    test_support::RandomNumbers random;
    const std::vector<test_support::NumberFields> fields = test_support::RandomValidFields(3000);
    std::string bytes;
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t kind = random(12);
        std::string text = test_support::MakeNumberText(fields[random(3000)]);
        if (kind == 0) {
            text[12] = text[12] == '9' ? '0' : static_cast<char>(text[12] + 1);  // check digit
        } else if (kind == 1) {
            text[2] = '1';  // a month of 10 or more: now and then no date
            text[3] = '9';
        } else if (kind == 2 && text[0] == '0') {
            text.erase(0, 1);  // its leading zero lost
        } else if (kind == 3) {
            text = std::to_string(random(100));
            text.insert(0, 1, 'x');
        } else if (kind == 4) {
            text.clear();
        }
        bytes += text + (random(2) == 0 ? "\r\n" : "\n");
    }
    test_support::TempFolder folder;
    const std::string path = WriteList(folder, "list.txt", bytes);
    for (const bool restore : {false, true}) {
        const StatisticsReading expected = ReadStatisticsOneByOne(path, restore);
        ASSERT_GT(expected.statistics.counts.invalid.size(), 1u);
        for (const WorkShape work :
             {WorkShape{.threads = 1}, WorkShape{.threads = 4, .block_bytes = 5},
              WorkShape{.threads = 3, .block_bytes = 999, .cut_in_caller = true}}) {
            SCOPED_TRACE(testing::Message() << "restore " << restore << " threads " << work.threads
                                            << " block " << work.block_bytes);
            const ScopedWorkShape scoped(work);
            EntryKeys keys(restore);
            ListReader reader(path, {});
            WorkerPool pool(work.threads);
            const StatisticsReading found = ReadListStatistics(reader, keys, kAsOf, pool);
            EXPECT_EQ(StatisticsJson(found.statistics), StatisticsJson(expected.statistics));
            EXPECT_EQ(found.statistics.counts.valid, expected.statistics.counts.valid);
            EXPECT_EQ(found.distinct_valid, expected.distinct_valid);
            EXPECT_EQ(found.tally.entries, expected.tally.entries);
            EXPECT_EQ(found.tally.distinct, expected.tally.distinct);
            EXPECT_EQ(found.tally.invalid, expected.tally.invalid);
            EXPECT_EQ(found.tally.empty, expected.tally.empty);
            EXPECT_EQ(found.tally.leading_zero_lost, expected.tally.leading_zero_lost);
            EXPECT_EQ(found.tally.restored, expected.tally.restored);
        }
    }
}

}  // namespace
}  // namespace kvor::lists
