// Union, intersection and difference of two lists, in the order the numbers first appear.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lists/entry_keys.h"
#include "lists/entry_sequence.h"
#include "lists/key_parts.h"
#include "lists/key_table.h"
#include "lists/list_reader.h"
#include "lists/list_tally.h"
#include "lists/worker_pool.h"

namespace kvor::lists {

enum class SetOperation {
    kUnion,         // in A or in B
    kIntersection,  // in A and in B
    kDifference,    // in A, not in B
};

// One entry of the result: its key, the list it is taken from (0 for A, 1 for B) and its line
// there, the first where it occurs.
using SetResultVisit = std::function<void(std::uint64_t key, int list, std::uint64_t line)>;

struct SetResultEntry {
    std::uint64_t key;
    int list;
    std::uint64_t line;
};

struct SetOutcome {
    ListTally first;
    ListTally second;
    std::uint64_t result = 0;  // entries in the result
};

// Both lists read and their entries decided: the result, to be read in pieces in its order,
// on several threads at once.
class SetResult {
  public:
    SetResult(SetResult&&) noexcept;
    ~SetResult();

    const SetOutcome& Outcome() const noexcept { return outcome_; }
    std::size_t Pieces() const noexcept { return parts_->Segments() - first_segment_; }
    // Calls visit(entry) for each entry of piece `piece` (below Pieces()) in order; pieces
    // 0, 1, ... in turn are the whole result. Pieces may be read on several threads at once.
    template <typename Visit>
    void ForEachIn(std::size_t piece, Visit visit) const {
        const std::size_t segment = first_segment_ + piece;
        std::optional<EntrySequence::LineCursor> lines;
        parts_->InSegmentOrder(segment, [&](std::size_t index, std::uint64_t word) {
            if (!lines) {
                lines.emplace(*sequence_, index);
            }
            if ((word & kInResult) != 0) {
                visit(SetResultEntry{word & KeyTable::kKeyMask, (word & kFromSecond) != 0 ? 1 : 0,
                                     lines->Line(index)});
            }
        });
    }
    // The entries of piece `piece`, in place of those `entries` held.
    void Gather(std::size_t piece, std::vector<SetResultEntry>& entries) const;

    // Bits of an entry's word above its key.
    static constexpr std::uint64_t kFromSecond = std::uint64_t{1} << kKeyBits;  // B's entry
    static constexpr std::uint64_t kInResult = std::uint64_t{1} << (kKeyBits + 1);

  private:
    friend SetResult ComputeSetOperation(SetOperation, ListReader&, ListReader&, EntryKeys&,
                                         WorkerPool&);
    SetResult();

    SetOutcome outcome_;
    std::unique_ptr<EntrySequence> sequence_;
    std::unique_ptr<KeyParts> parts_;
    std::size_t first_segment_ = 0;  // of the entries that may be in the result
};

// Reads both lists whole and decides each entry: the result holds each entry once, in the
// order of its first appearance, A before B. Entries are compared by their text as read;
// invalid ones take part like any other. Throws ListError.
SetResult ComputeSetOperation(SetOperation operation, ListReader& first, ListReader& second,
                              EntryKeys& keys, WorkerPool& pool);

// The same, each entry of the result given to `visit` in order.
SetOutcome RunSetOperation(SetOperation operation, ListReader& first, ListReader& second,
                           EntryKeys& keys, const SetResultVisit& visit);

}  // namespace kvor::lists
