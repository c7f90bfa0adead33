// The entries of a list that occur more than once.
#pragma once

#include <cstdint>
#include <vector>

#include "lists/entry_keys.h"
#include "lists/list_reader.h"
#include "lists/list_tally.h"

namespace kvor::lists {

struct DuplicateGroup {
    std::uint64_t key = 0;
    std::vector<std::uint64_t> lines;  // every line it occurs on, in order
};

struct DuplicatesOutcome {
    ListTally tally;
    std::vector<DuplicateGroup> groups;  // in the order of each one's first appearance
};

// Reads the list whole and finds each entry that occurs more than once. Throws ListError.
DuplicatesOutcome FindDuplicates(ListReader& reader, EntryKeys& keys);

}  // namespace kvor::lists
