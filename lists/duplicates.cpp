#include "lists/duplicates.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

#include "lists/entry_sequence.h"
#include "lists/key_parts.h"
#include "lists/key_table.h"
#include "lists/sequence_reading.h"
#include "lists/work_shape.h"

namespace kvor::lists {
namespace {

// Bits of an entry's word above its key: whether it is its key's first entry, and above that,
// for an entry whose key repeats, one more than where its line goes among its part's lines
// (0: the key does not repeat). A part's lines go group by group, the groups in the order of
// their first entries in the part, each group's lines in order.
constexpr std::uint64_t kFirstOfKey = std::uint64_t{1} << kKeyBits;
constexpr unsigned kPlaceShift = kKeyBits + 1;
static_assert(WorkShape::kPartRepeats < std::uint64_t{1} << (64 - kPlaceShift));
static_assert(WorkShape::kPartRepeats <= (std::uint64_t{1} << KeyTable::kMarkBits) - 1);

// How many words ahead in its part a key's place in the table is asked for.
constexpr std::size_t kAhead = 8;

struct alignas(64) ThreadCount {
    std::uint64_t distinct = 0;
};

// A part's groups: for the place of each group's first line among the part's lines, the
// group's count (the other places unused); its size is the part's count of repeated entries.
using GroupCounts = std::vector<std::uint32_t>;
static_assert(WorkShape::kPartRepeats <= UINT32_MAX);

// Marks the words of one part: its first entries, and for the repeated entries the places of
// their lines. Returns false, the places left out, when the part holds more repeated entries
// than the bits tell apart; their words are then only marked as repeated.
bool MarkPart(std::span<std::uint64_t> words, KeyTable& table, std::uint64_t most,
              std::uint64_t& distinct, GroupCounts& group_counts) {
    table.Clear();
    // Each repeated key's group, from 1, in the table's marks.
    std::uint64_t groups = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i + kAhead < words.size()) {
            table.Prefetch(words[i + kAhead] & KeyTable::kKeyMask);
        }
        std::uint64_t& word = words[i];
        KeyTable::Slot slot = table.Find(word & KeyTable::kKeyMask);
        if (slot.added) {
            ++distinct;
            word |= kFirstOfKey;
        } else if (slot.Marks() == 0) {
            slot.SetMarks(groups < most ? ++groups : most);
        }
    }
    // Each group's count, the group in the word meanwhile.
    std::vector<std::size_t> counts(groups + 1, 0);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i + kAhead < words.size()) {
            table.Prefetch(words[i + kAhead] & KeyTable::kKeyMask);
        }
        std::uint64_t& word = words[i];
        std::uint64_t group = 0;
        if (table.Lookup(word & KeyTable::kKeyMask, group) && group != 0) {
            word |= group << kPlaceShift;
            ++counts[group];
        }
    }
    std::vector<std::size_t> starts(groups + 1, 0);
    std::size_t repeats = 0;
    for (std::size_t group = 1; group <= groups; ++group) {
        starts[group] = repeats;
        repeats += counts[group];
    }
    const bool placed = repeats <= most;
    group_counts.clear();
    if (placed) {
        group_counts.resize(repeats);
        for (std::size_t group = 1; group <= groups; ++group) {
            group_counts[starts[group]] = static_cast<std::uint32_t>(counts[group]);
        }
    }
    // Each repeated entry's place: its group's start and the entries of its group before it.
    std::fill(counts.begin(), counts.end(), 0);
    for (std::uint64_t& word : words) {
        const std::uint64_t group = word >> kPlaceShift;
        if (group != 0) {
            const std::uint64_t place = placed ? starts[group] + counts[group]++ + 1 : 1;
            word = (word & (KeyTable::kKeyMask | kFirstOfKey)) | (place << kPlaceShift);
        }
    }
    return placed;
}

}  // namespace

DuplicatesOutcome FindDuplicates(ListReader& reader, EntryKeys& keys, WorkerPool& pool) {
    DuplicatesOutcome outcome;
    EntrySequence sequence;
    ReadSequence(reader, keys, 0, outcome.tally, sequence, pool);
    KeyParts parts(sequence, pool);
    const std::uint64_t most = CurrentWorkShape().part_repeats;
    std::vector<KeyTable> tables;
    tables.reserve(pool.Threads());
    for (unsigned i = 0; i < pool.Threads(); ++i) {
        tables.emplace_back(parts.TableSize());
    }
    std::vector<ThreadCount> distinct(pool.Threads());
    std::vector<GroupCounts> group_counts(parts.Parts());
    std::atomic<bool> crowded{false};
    parts.ForEachPart(pool, [&](std::size_t part, std::span<std::uint64_t> words, unsigned thread) {
        if (!MarkPart(words, tables[thread], most, distinct[thread].distinct, group_counts[part])) {
            crowded.store(true, std::memory_order_relaxed);
        }
    });
    tables.clear();
    for (const ThreadCount& count : distinct) {
        outcome.tally.distinct += count.distinct;
    }
    // Where each part's lines begin among all lines.
    std::vector<std::size_t> part_lines(parts.Parts() + 1, 0);
    for (std::size_t part = 0; part < parts.Parts(); ++part) {
        part_lines[part + 1] = part_lines[part] + group_counts[part].size();
    }
    if (!crowded.load()) {
        outcome.lines.resize(part_lines.back());
    }
    // Each segment's groups that begin in it, in order; and, when the parts are too crowded
    // for places, its repeated entries.
    struct Repeat {
        std::uint64_t word;  // its key and kFirstOfKey
        std::uint64_t line;
    };
    const std::size_t segments = parts.Segments();
    std::vector<std::vector<DuplicateGroup>> firsts(segments);
    std::vector<std::vector<Repeat>> repeats(crowded.load() ? segments : 0);
    pool.ForEach(segments, [&](std::size_t segment, unsigned) {
        std::optional<EntrySequence::LineCursor> lines;
        parts.InSegmentOrder(segment, [&](std::size_t index, std::uint64_t word) {
            const std::uint64_t place = word >> kPlaceShift;
            if (place == 0) {
                return;
            }
            if (!lines) {
                lines.emplace(sequence, index);
            }
            const std::uint64_t line = lines->Line(index);
            if (!repeats.empty()) {
                repeats[segment].push_back({word & (KeyTable::kKeyMask | kFirstOfKey), line});
                return;
            }
            const std::size_t part = parts.PartOf(word);
            const std::size_t at = part_lines[part] + (place - 1);
            outcome.lines[at] = line;
            if ((word & kFirstOfKey) != 0) {
                firsts[segment].push_back(
                    {word & KeyTable::kKeyMask, at, group_counts[part][place - 1]});
            }
        });
    });
    if (repeats.empty()) {
        std::size_t groups = 0;
        for (const std::vector<DuplicateGroup>& block : firsts) {
            groups += block.size();
        }
        outcome.groups.reserve(groups);
        for (const std::vector<DuplicateGroup>& block : firsts) {
            outcome.groups.insert(outcome.groups.end(), block.begin(), block.end());
        }
        return outcome;
    }
    // Too crowded for places: the groups found by key, in the order of their first entries,
    // then each one's lines put in its place.
    std::unordered_map<std::uint64_t, std::size_t> group_of;
    for (const std::vector<Repeat>& block : repeats) {
        for (const Repeat& repeat : block) {
            const std::uint64_t key = repeat.word & KeyTable::kKeyMask;
            if ((repeat.word & kFirstOfKey) != 0) {
                group_of.emplace(key, outcome.groups.size());
                outcome.groups.push_back({key, 0, 0});
            }
            ++outcome.groups[group_of.find(key)->second].count;
        }
    }
    std::vector<std::size_t> next(outcome.groups.size());
    std::size_t placed = 0;
    for (std::size_t group = 0; group < outcome.groups.size(); ++group) {
        outcome.groups[group].first = next[group] = placed;
        placed += outcome.groups[group].count;
    }
    outcome.lines.resize(placed);
    for (const std::vector<Repeat>& block : repeats) {
        for (const Repeat& repeat : block) {
            outcome.lines[next[group_of.find(repeat.word & KeyTable::kKeyMask)->second]++] =
                repeat.line;
        }
    }
    return outcome;
}

DuplicatesOutcome FindDuplicates(ListReader& reader, EntryKeys& keys) {
    WorkerPool pool;
    return FindDuplicates(reader, keys, pool);
}

}  // namespace kvor::lists
