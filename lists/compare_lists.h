// Double entry: one list typed twice, compared entry by entry, re-aligned where a line was left
// out or added.
#pragma once

#include <cstdint>
#include <functional>

#include "lists/entry_keys.h"
#include "lists/list_reader.h"
#include "lists/list_tally.h"

namespace kvor::lists {

enum class DifferenceKind {
    kChanged,  // the entries at these places differ
    kMissing,  // an entry of the first typing that the second lacks
    kAdded,    // an entry of the second typing that the first lacks
};

// One side of a difference: its key and line; absent for the side that lacks an entry.
struct DifferenceSide {
    bool present = false;
    std::uint64_t key = 0;
    std::uint64_t line = 0;
};

using DifferenceVisit = std::function<void(DifferenceKind kind, const DifferenceSide& first,
                                           const DifferenceSide& second)>;

struct CompareOutcome {
    ListTally first;  // distinct stays 0: a comparison goes by place, not by set
    ListTally second;
    std::uint64_t changed = 0;
    std::uint64_t missing = 0;
    std::uint64_t added = 0;
    std::uint64_t Differences() const noexcept { return changed + missing + added; }
};

// The differences in the order of the lists. The entries kept equal are those of a shortest
// edit script, as diff finds it (Myers' algorithm over the entries' keys, in memory for the
// keys alone); each stretch between two of them pairs up as changed entries, the entries left
// over, placed where the pairs' texts differ least, missing or added. Lists too far apart to
// search (tens of thousands of entries moved, or shuffled) stop the search after a few
// seconds: the rest of each stretch not yet aligned is compared place by place, equal entries
// being no difference. Throws ListError.
CompareOutcome CompareLists(ListReader& first, ListReader& second, EntryKeys& keys,
                            const DifferenceVisit& visit);

// The 1-based places where two texts differ, those past the shorter one included.
std::vector<std::size_t> DifferingPositions(std::string_view first, std::string_view second);

}  // namespace kvor::lists
