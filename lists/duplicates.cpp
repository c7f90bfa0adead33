#include "lists/duplicates.h"

#include <cstdint>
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
    // The repeated keys are few: the table goes before their groups are gathered, so that
    // the two never take memory at once.
    std::unordered_map<std::uint64_t, std::size_t> group_of;
    table.ForEach([&](std::uint64_t key, std::uint64_t marks) {
        if ((marks & kMarkRepeated) != 0) {
            group_of.emplace(key, SIZE_MAX);
        }
    });
    table = KeyTable();
    for (std::size_t i = 0; i < sequence.Size(); ++i) {
        const std::uint64_t key = sequence.Key(i);
        const auto at = group_of.find(key);
        if (at == group_of.end()) {
            continue;
        }
        if (at->second == SIZE_MAX) {
            at->second = outcome.groups.size();
            outcome.groups.push_back({key, {}});
        }
        outcome.groups[at->second].lines.push_back(sequence.Line(i));
    }
    return outcome;
}

}  // namespace kvor::lists
