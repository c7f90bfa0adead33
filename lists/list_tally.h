// What a list held, counted as it is read: the summary of every operation.
#pragma once

#include <cstdint>
#include <string>

namespace kvor::lists {

struct ListTally {
    std::string name;
    std::string kind_note;       // how its kind was found, when not from its name
    std::uint64_t entries = 0;   // non-empty entries
    std::uint64_t empty = 0;     // empty lines (or fields) skipped
    std::uint64_t distinct = 0;  // different entries; 0 where not counted
    std::uint64_t invalid = 0;   // entries that fail the check, each time they occur
    std::uint64_t leading_zero_lost = 0;
    std::uint64_t restored = 0;  // of those, counted as the 13-digit number
    std::uint64_t Duplicates() const noexcept { return entries - distinct; }
};

// `"A.csv": 1000 entries, 990 different, 10 repeated, 3 invalid, 2 leading zeros lost (2
// restored), 1 empty line skipped`, leaving out the counts that are 0; the kind note after the
// name: `"A.dat" read as CSV (by its content): 1000 entries`.
std::string DescribeTally(const ListTally& tally);

}  // namespace kvor::lists
