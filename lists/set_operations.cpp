#include "lists/set_operations.h"

#include <span>

#include "lists/entry_sequence.h"
#include "lists/key_parts.h"
#include "lists/key_table.h"
#include "lists/sequence_reading.h"

namespace kvor::lists {
namespace {

// The marks of a key in a part's table.
constexpr std::uint64_t kMarkFirst = 1;    // the key occurs in the first list
constexpr std::uint64_t kMarkSecond = 2;   // ... in the second
constexpr std::uint64_t kMarkEmitted = 4;  // it is in the result already

constexpr std::uint64_t kFromSecond = SetResult::kFromSecond;
constexpr std::uint64_t kInResult = SetResult::kInResult;

// How many words ahead in its part a key's place in the table is asked for.
constexpr std::size_t kAhead = 8;

// What one thread counts, on a cache line of its own.
struct alignas(64) ThreadCounts {
    std::uint64_t first_distinct = 0;
    std::uint64_t second_distinct = 0;
    std::uint64_t result = 0;
};

}  // namespace

SetResult::SetResult() = default;
SetResult::SetResult(SetResult&&) noexcept = default;
SetResult::~SetResult() = default;

void SetResult::Gather(std::size_t piece, std::vector<SetResultEntry>& entries) const {
    entries.clear();
    ForEachIn(piece, [&](const SetResultEntry& entry) { entries.push_back(entry); });
}

SetResult ComputeSetOperation(SetOperation operation, ListReader& first, ListReader& second,
                              EntryKeys& keys, WorkerPool& pool) {
    SetResult result;
    SetOutcome& outcome = result.outcome_;
    result.sequence_ = std::make_unique<EntrySequence>();
    EntrySequence& sequence = *result.sequence_;
    const bool is_union = operation == SetOperation::kUnion;
    std::size_t first_block = 0;  // of the entries that may be in the result
    // Each entry is decided by those before it: in a union A's come first; otherwise B's, all
    // of which an entry of A must know.
    if (is_union) {
        ReadSequence(first, keys, 0, outcome.first, sequence, pool);
        ReadSequence(second, keys, kFromSecond, outcome.second, sequence, pool);
    } else {
        ReadSequence(second, keys, kFromSecond, outcome.second, sequence, pool);
        first_block = sequence.Blocks();
        ReadSequence(first, keys, 0, outcome.first, sequence, pool);
    }
    result.parts_ = std::make_unique<KeyParts>(sequence, pool);
    KeyParts& parts = *result.parts_;
    result.first_segment_ = parts.FirstSegmentOf(first_block);
    const bool want_in_second = operation == SetOperation::kIntersection;
    std::vector<KeyTable> tables;
    tables.reserve(pool.Threads());
    for (unsigned i = 0; i < pool.Threads(); ++i) {
        tables.emplace_back(parts.TableSize());
    }
    std::vector<ThreadCounts> counts(pool.Threads());
    parts.ForEachPart(pool, [&](std::size_t, std::span<std::uint64_t> words, unsigned thread) {
        KeyTable& table = tables[thread];
        ThreadCounts& count = counts[thread];
        table.Clear();
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i + kAhead < words.size()) {
                table.Prefetch(words[i + kAhead] & KeyTable::kKeyMask);
            }
            std::uint64_t& word = words[i];
            const bool from_second = (word & kFromSecond) != 0;
            const std::uint64_t list_mark = from_second ? kMarkSecond : kMarkFirst;
            KeyTable::Slot slot = table.Find(word & KeyTable::kKeyMask);
            const std::uint64_t marks = slot.Marks();
            if ((marks & list_mark) == 0) {
                ++(from_second ? count.second_distinct : count.first_distinct);
            }
            const bool emit = is_union ? marks == 0
                                       : !from_second && (marks & kMarkEmitted) == 0 &&
                                             ((marks & kMarkSecond) != 0) == want_in_second;
            slot.SetMarks(marks | list_mark | (emit ? kMarkEmitted : 0));
            if (emit) {
                word |= kInResult;
                ++count.result;
            }
        }
    });
    for (const ThreadCounts& count : counts) {
        outcome.first.distinct += count.first_distinct;
        outcome.second.distinct += count.second_distinct;
        outcome.result += count.result;
    }
    return result;
}

SetOutcome RunSetOperation(SetOperation operation, ListReader& first, ListReader& second,
                           EntryKeys& keys, const SetResultVisit& visit) {
    WorkerPool pool;
    const SetResult result = ComputeSetOperation(operation, first, second, keys, pool);
    std::vector<SetResultEntry> entries;
    for (std::size_t piece = 0; piece < result.Pieces(); ++piece) {
        result.Gather(piece, entries);
        for (const SetResultEntry& entry : entries) {
            visit(entry.key, entry.list, entry.line);
        }
    }
    return result.Outcome();
}

}  // namespace kvor::lists
