#include "lists/statistics_reading.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "check/number_details.h"
#include "lists/entry_sequence.h"
#include "lists/key_parts.h"
#include "lists/key_table.h"
#include "lists/sequence_reading.h"

namespace kvor::lists {
namespace {

// A key's marks in a part's table: whether it is valid, and why not when it is not.
constexpr std::uint64_t kValid = 1;
constexpr unsigned kRuleShift = 1;

// How many words ahead in its part a key's place in the table is asked for.
constexpr std::size_t kAhead = 8;

constexpr std::size_t kRules = static_cast<std::size_t>(FailedRule::kRegion) + 1;

// What one thread counts.
struct ThreadCounts {
    explicit ThreadCounts(CalendarDate as_of) : builder(as_of) {}
    StatisticsBuilder builder;
    std::uint64_t distinct = 0;
    std::uint64_t valid = 0;
    std::array<std::uint64_t, kRules> invalid{};  // entries, by the rule they fail
};

}  // namespace

StatisticsReading ReadListStatistics(ListReader& reader, EntryKeys& keys, CalendarDate as_of,
                                     WorkerPool& pool) {
    StatisticsReading reading;
    EntrySequence sequence;
    ReadSequence(reader, keys, 0, reading.tally, sequence, pool);
    KeyParts parts(sequence, pool);
    std::vector<KeyTable> tables;
    std::vector<std::unique_ptr<ThreadCounts>> counts;
    for (unsigned i = 0; i < pool.Threads(); ++i) {
        tables.emplace_back(parts.TableSize());
        counts.push_back(std::make_unique<ThreadCounts>(as_of));
    }
    parts.ForEachPart(pool, [&](std::size_t, std::span<std::uint64_t> words, unsigned thread) {
        KeyTable& table = tables[thread];
        ThreadCounts& count = *counts[thread];
        std::string text;
        table.Clear();
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i + kAhead < words.size()) {
                table.Prefetch(words[i + kAhead] & KeyTable::kKeyMask);
            }
            const std::uint64_t key = words[i] & KeyTable::kKeyMask;
            KeyTable::Slot slot = table.Find(key);
            std::uint64_t marks = slot.Marks();
            if (slot.added) {
                ++count.distinct;
                const FailedRule failed =
                    keys.Valid(key) ? FailedRule::kNone : keys.Explain(key, text).failed;
                if (failed == FailedRule::kNone) {
                    marks = kValid;
                    ++count.valid;
                    if (EntryKeys::IsNumber(key)) {
                        count.builder.Add(key);
                    }
                } else {
                    marks = static_cast<std::uint64_t>(failed) << kRuleShift;
                }
                slot.SetMarks(marks);
            }
            if ((marks & kValid) == 0) {
                ++count.invalid[marks >> kRuleShift];
            }
        }
    });
    ListCounts list_counts;
    StatisticsBuilder builder(as_of);
    for (const std::unique_ptr<ThreadCounts>& count : counts) {
        builder.Merge(count->builder);
        reading.tally.distinct += count->distinct;
        reading.distinct_valid += count->valid;
        for (std::size_t rule = 0; rule < kRules; ++rule) {
            if (count->invalid[rule] != 0) {
                list_counts.invalid[std::string(FailedRuleName(static_cast<FailedRule>(rule)))] +=
                    count->invalid[rule];
            }
        }
    }
    list_counts.entries = reading.tally.entries;
    list_counts.distinct = reading.tally.distinct;
    list_counts.duplicates = reading.tally.Duplicates();
    list_counts.leading_zero_lost = reading.tally.leading_zero_lost;
    list_counts.valid = reading.distinct_valid;
    reading.statistics = builder.Finish(list_counts);
    return reading;
}

}  // namespace kvor::lists
