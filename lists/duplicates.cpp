#include "lists/duplicates.h"

#include <unordered_map>

#include "lists/entry_sequence.h"
#include "lists/key_table.h"
#include "lists/keyed_reading.h"

namespace kvor::lists {

DuplicatesOutcome FindDuplicates(ListReader& reader, EntryKeys& keys) {
    DuplicatesOutcome outcome;
    KeyTable table;
    EntrySequence sequence;
    ReadKeyed(reader, keys, table, kMarkFirst, outcome.tally,
              [&](std::uint64_t key, std::uint64_t line, std::uint64_t, KeyTable::Slot&) {
                  sequence.Add(key, line);
              });
    // The second pass sees only the few repeated keys' groups.
    std::unordered_map<std::uint64_t, std::size_t> group_of;
    for (std::size_t i = 0; i < sequence.Size(); ++i) {
        const std::uint64_t key = sequence.Key(i);
        std::uint64_t marks = 0;
        table.Lookup(key, marks);
        if ((marks & kMarkRepeated) == 0) {
            continue;
        }
        const auto [at, added] = group_of.try_emplace(key, outcome.groups.size());
        if (added) {
            outcome.groups.push_back({key, {}});
        }
        outcome.groups[at->second].lines.push_back(sequence.Line(i));
    }
    return outcome;
}

}  // namespace kvor::lists
