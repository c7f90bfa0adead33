// The entries of a list that occur more than once.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lists/entry_keys.h"
#include "lists/list_reader.h"
#include "lists/list_tally.h"
#include "lists/worker_pool.h"

namespace kvor::lists {

struct DuplicateGroup {
    std::uint64_t key = 0;
    std::size_t first = 0;  // where its lines begin in DuplicatesOutcome::lines
    std::size_t count = 0;  // how often it occurs
};

struct DuplicatesOutcome {
    ListTally tally;
    std::vector<DuplicateGroup> groups;  // in the order of each one's first appearance
    std::vector<std::uint64_t> lines;    // each group's lines in turn, each group's in order

    // Every line `group` occurs on, in order.
    std::span<const std::uint64_t> Lines(const DuplicateGroup& group) const noexcept {
        return {lines.data() + group.first, group.count};
    }
};

// Reads the list whole and finds each entry that occurs more than once. Throws ListError.
DuplicatesOutcome FindDuplicates(ListReader& reader, EntryKeys& keys, WorkerPool& pool);
DuplicatesOutcome FindDuplicates(ListReader& reader, EntryKeys& keys);

}  // namespace kvor::lists
