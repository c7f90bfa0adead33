#include "lists/set_operations.h"

#include "lists/key_table.h"
#include "lists/keyed_reading.h"

namespace kvor::lists {

SetOutcome RunSetOperation(SetOperation operation, ListReader& first, ListReader& second,
                           EntryKeys& keys, const SetResultVisit& visit) {
    SetOutcome outcome;
    KeyTable table;
    // Emits `key` unless it is out already; its marks then say so.
    const auto emit = [&](KeyTable::Slot& slot, std::uint64_t key, int list, std::uint64_t line) {
        if ((slot.Marks() & kMarkEmitted) == 0) {
            slot.SetMarks(slot.Marks() | kMarkEmitted);
            ++outcome.result;
            visit(key, list, line);
        }
    };
    if (operation == SetOperation::kUnion) {
        for (int list = 0; list < 2; ++list) {
            ReadKeyed(list == 0 ? first : second, keys, table, list == 0 ? kMarkFirst : kMarkSecond,
                      list == 0 ? outcome.first : outcome.second,
                      [&](std::uint64_t key, std::uint64_t line, std::uint64_t marks,
                          KeyTable::Slot& slot) {
                          if ((marks & (kMarkFirst | kMarkSecond)) == 0) {
                              emit(slot, key, list, line);
                          }
                      });
        }
        return outcome;
    }
    ReadKeyed(second, keys, table, kMarkSecond, outcome.second,
              [](std::uint64_t, std::uint64_t, std::uint64_t, KeyTable::Slot&) {});
    const bool want_in_second = operation == SetOperation::kIntersection;
    ReadKeyed(
        first, keys, table, kMarkFirst, outcome.first,
        [&](std::uint64_t key, std::uint64_t line, std::uint64_t marks, KeyTable::Slot& slot) {
            if ((marks & kMarkEmitted) == 0 && ((marks & kMarkSecond) != 0) == want_in_second) {
                emit(slot, key, 0, line);
            }
        });
    return outcome;
}

}  // namespace kvor::lists
