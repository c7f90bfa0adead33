#include "lists/duplicates.h"

#include <cstdint>
#include <span>
#include <unordered_map>

#include "lists/entry_sequence.h"
#include "lists/key_parts.h"
#include "lists/key_table.h"
#include "lists/keyed_reading.h"

namespace kvor::lists {
namespace {

// Bits of an entry's word above its key.
constexpr std::uint64_t kRepeats = std::uint64_t{1} << kKeyBits;  // its key occurs again
constexpr std::uint64_t kFirstOfKey = std::uint64_t{1} << (kKeyBits + 1);

}  // namespace

DuplicatesOutcome FindDuplicates(ListReader& reader, EntryKeys& keys) {
    DuplicatesOutcome outcome;
    EntrySequence sequence;
    ReadSequence(reader, keys, 0, outcome.tally, sequence);
    KeyParts parts(sequence);
    KeyTable table(2 * parts.PartSize());
    std::size_t repeated = 0;
    parts.ForEachPart([&](std::span<std::uint64_t> words) {
        table.Clear();
        for (std::uint64_t& word : words) {
            KeyTable::Slot slot = table.Find(word & KeyTable::kKeyMask);
            if (slot.added) {
                ++outcome.tally.distinct;
                word |= kFirstOfKey;
            } else if (slot.Marks() == 0) {
                slot.SetMarks(kMarkRepeated);
                ++repeated;
            }
        }
        for (std::uint64_t& word : words) {
            std::uint64_t marks = 0;
            table.Lookup(word & KeyTable::kKeyMask, marks);
            if (marks != 0) {
                word |= kRepeats;
            }
        }
    });
    // Only the repeated entries, a few, look their group up.
    std::unordered_map<std::uint64_t, std::size_t> group_of;
    group_of.reserve(repeated);
    outcome.groups.reserve(repeated);
    parts.InOrder([&](std::size_t index, std::uint64_t word) {
        if ((word & kRepeats) == 0) {
            return;
        }
        const std::uint64_t key = word & KeyTable::kKeyMask;
        std::size_t group = outcome.groups.size();
        if ((word & kFirstOfKey) != 0) {
            group_of.emplace(key, group);
            outcome.groups.push_back({key, {}});
        } else {
            group = group_of.find(key)->second;
        }
        outcome.groups[group].lines.push_back(sequence.Line(index));
    });
    return outcome;
}

}  // namespace kvor::lists
