// Union, intersection and difference of two lists, in the order the numbers first appear.
#pragma once

#include <cstdint>
#include <functional>

#include "lists/entry_keys.h"
#include "lists/list_reader.h"
#include "lists/list_tally.h"

namespace kvor::lists {

enum class SetOperation {
    kUnion,         // in A or in B
    kIntersection,  // in A and in B
    kDifference,    // in A, not in B
};

// One entry of the result: its key, the list it is taken from (0 for A, 1 for B) and its line
// there, the first where it occurs.
using SetResultVisit = std::function<void(std::uint64_t key, int list, std::uint64_t line)>;

struct SetOutcome {
    ListTally first;
    ListTally second;
    std::uint64_t result = 0;  // entries in the result
};

// Each entry of the result once, in the order of its first appearance, A before B. Entries
// are compared by their text as read; invalid ones take part like any other. Both lists are
// read whole before the first entry of the result. Throws ListError.
SetOutcome RunSetOperation(SetOperation operation, ListReader& first, ListReader& second,
                           EntryKeys& keys, const SetResultVisit& visit);

}  // namespace kvor::lists
