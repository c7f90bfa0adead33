// Reads a list's entries as keys, counting what the list holds.
#pragma once

#include <cstdint>

#include "lists/entry_keys.h"
#include "lists/entry_sequence.h"
#include "lists/key_table.h"
#include "lists/list_reader.h"
#include "lists/list_tally.h"

namespace kvor::lists {

// Names `tally` after the list that `reader` reads.
inline void NameTally(ListTally& tally, const ListReader& reader) {
    tally.name = reader.Name();
    tally.kind_note = reader.KindNote();
}

// The marks that every operation keeps in the key table.
inline constexpr std::uint64_t kMarkFirst = 1;      // the key occurs in the first list
inline constexpr std::uint64_t kMarkSecond = 2;     // ... in the second
inline constexpr std::uint64_t kMarkEmitted = 4;    // it is in the result already
inline constexpr std::uint64_t kMarkValid = 8;      // it passes the check
inline constexpr std::uint64_t kMarkRepeated = 16;  // it occurs more than once in its list

// Reads every entry of `reader`, marks its key in `table` with `list_mark` (and kMarkValid,
// kMarkRepeated), counts it in `tally`, and calls visit(key, line, marks_before, slot) for it,
// the marks as they were before this entry, the slot to add more. Closes the reader. Throws
// ListError.
template <typename Visit>
void ReadKeyed(ListReader& reader, EntryKeys& keys, KeyTable& table, std::uint64_t list_mark,
               ListTally& tally, Visit visit) {
    NameTally(tally, reader);
    struct Keyed {
        KeyedEntry entry;
        std::uint64_t line;
    };
    constexpr std::size_t kBatch = 32;
    Keyed batch[kBatch];
    std::size_t size = 0;
    const auto settle = [&] {
        for (std::size_t i = 0; i < size; ++i) {
            const KeyedEntry& keyed = batch[i].entry;
            KeyTable::Slot slot = table.Find(keyed.key);
            std::uint64_t marks = slot.Marks();
            if (slot.added && keyed.valid) {
                marks |= kMarkValid;
            }
            const std::uint64_t before = marks;
            if (marks & list_mark) {
                marks |= kMarkRepeated;
            } else {
                ++tally.distinct;
            }
            slot.SetMarks(marks | list_mark);
            ++tally.entries;
            tally.invalid += (marks & kMarkValid) == 0;
            tally.leading_zero_lost += keyed.leading_zero_lost;
            tally.restored += keyed.restored;
            visit(keyed.key, batch[i].line, before, slot);
        }
        size = 0;
    };
    RawEntry entry;
    while (reader.Next(entry)) {
        batch[size] = {keys.Key(entry), entry.line};
        table.Prefetch(batch[size].entry.key);
        if (++size == kBatch) {
            settle();
        }
    }
    settle();
    tally.empty = reader.EmptyEntries();
    reader.Close();
}

// Reads every entry of `reader` into `sequence`, its key with `tag` (bits above kKeyBits), and
// counts it in `tally`, all but its different entries. Closes the reader. Throws ListError.
inline void ReadSequence(ListReader& reader, EntryKeys& keys, std::uint64_t tag, ListTally& tally,
                         EntrySequence& sequence) {
    NameTally(tally, reader);
    RawEntry entry;
    while (reader.Next(entry)) {
        const KeyedEntry keyed = keys.Key(entry);
        sequence.Add(keyed.key | tag, entry.line);
        ++tally.entries;
        tally.invalid += !keyed.valid;
        tally.leading_zero_lost += keyed.leading_zero_lost;
        tally.restored += keyed.restored;
    }
    tally.empty = reader.EmptyEntries();
    reader.Close();
}

}  // namespace kvor::lists
