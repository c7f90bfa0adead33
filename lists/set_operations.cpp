#include "lists/set_operations.h"

#include <span>

#include "lists/entry_sequence.h"
#include "lists/key_parts.h"
#include "lists/key_table.h"
#include "lists/keyed_reading.h"

namespace kvor::lists {
namespace {

// Bits of an entry's word above its key.
constexpr std::uint64_t kFromSecond = std::uint64_t{1} << kKeyBits;      // the entry is B's
constexpr std::uint64_t kInResult = std::uint64_t{1} << (kKeyBits + 1);  // it goes out

}  // namespace

SetOutcome RunSetOperation(SetOperation operation, ListReader& first, ListReader& second,
                           EntryKeys& keys, const SetResultVisit& visit) {
    SetOutcome outcome;
    EntrySequence sequence;
    const bool is_union = operation == SetOperation::kUnion;
    // Each entry is decided by those before it: in a union A's come first; otherwise B's, all
    // of which an entry of A must know.
    if (is_union) {
        ReadSequence(first, keys, 0, outcome.first, sequence);
        ReadSequence(second, keys, kFromSecond, outcome.second, sequence);
    } else {
        ReadSequence(second, keys, kFromSecond, outcome.second, sequence);
        ReadSequence(first, keys, 0, outcome.first, sequence);
    }
    KeyParts parts(sequence);
    KeyTable table(2 * parts.PartSize());
    const bool want_in_second = operation == SetOperation::kIntersection;
    parts.ForEachPart([&](std::span<std::uint64_t> words) {
        table.Clear();
        for (std::uint64_t& word : words) {
            const bool from_second = (word & kFromSecond) != 0;
            const std::uint64_t list_mark = from_second ? kMarkSecond : kMarkFirst;
            KeyTable::Slot slot = table.Find(word & KeyTable::kKeyMask);
            const std::uint64_t marks = slot.Marks();
            if ((marks & list_mark) == 0) {
                ++(from_second ? outcome.second : outcome.first).distinct;
            }
            const bool emit = is_union ? marks == 0
                                       : !from_second && (marks & kMarkEmitted) == 0 &&
                                             ((marks & kMarkSecond) != 0) == want_in_second;
            slot.SetMarks(marks | list_mark | (emit ? kMarkEmitted : 0));
            if (emit) {
                word |= kInResult;
                ++outcome.result;
            }
        }
    });
    parts.InOrder([&](std::size_t index, std::uint64_t word) {
        if ((word & kInResult) != 0) {
            visit(word & KeyTable::kKeyMask, (word & kFromSecond) != 0 ? 1 : 0,
                  sequence.Line(index));
        }
    });
    return outcome;
}

}  // namespace kvor::lists
