// A list's keys regrouped into parts small enough for the cache, so that equal keys meet
// without a look-up into a table far larger than it for every entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "lists/entry_sequence.h"
#include "lists/key_table.h"
#include "lists/large_words.h"
#include "lists/prefetch.h"
#include "lists/worker_pool.h"

namespace kvor::lists {

// Every word of a sequence (a key in the low kKeyBits bits, the caller's bits above), copied into
// the part its key's hash chooses; within a part the words keep the sequence's order. The
// caller marks the words part by part, each part's keys in a small table, and then reads the
// marks back in the sequence's order, block by block. The parts are made, marked and read
// back on all the pool's threads at once. Eight bytes an entry besides the sequence, and a
// place in each part for each block.
class KeyParts {
  public:
    KeyParts(const EntrySequence& sequence, WorkerPool& pool);

    std::size_t Parts() const noexcept { return part_starts_.size() - 1; }
    // The most entries a part holds: a table for this many serves every part.
    std::size_t LargestPart() const noexcept { return largest_; }
    std::size_t PartOf(std::uint64_t word) const noexcept {
        return static_cast<std::size_t>(MixKey(word & KeyTable::kKeyMask)) & part_mask_;
    }

    // Calls mark(part, words, thread) for every part, on the pool's threads; it may change
    // the words above the key's bits.
    template <typename Mark>
    void ForEachPart(WorkerPool& pool, Mark mark) {
        pool.ForEach(Parts(), [&](std::size_t part, unsigned thread) {
            mark(part,
                 std::span<std::uint64_t>(words_.get() + part_starts_[part],
                                          part_starts_[part + 1] - part_starts_[part]),
                 thread);
        });
    }

    // Calls visit(index, word) for every entry of the sequence's block `block` in its order,
    // with its word as marked. Blocks may be read back on several threads at once.
    template <typename Visit>
    void InBlockOrder(std::size_t block, Visit visit) const {
        const std::size_t parts = Parts();
        std::vector<std::size_t> next(
            places_.begin() + static_cast<std::ptrdiff_t>(block * parts),
            places_.begin() + static_cast<std::ptrdiff_t>((block + 1) * parts));
        const std::span<const std::uint64_t> keys = sequence_.BlockKeys(block);
        const std::size_t start = sequence_.BlockStart(block);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::size_t at = next[PartOf(keys[i])]++;
            lists::Prefetch(words_.get() + at + kAhead);
            visit(start + i, words_[at]);
        }
    }

  private:
    // How far ahead in its part an entry's word is asked for: the parts are read in turn, too
    // many at once for the processor to see each one's stream.
    static constexpr std::size_t kAhead = 16;

    const EntrySequence& sequence_;
    std::size_t part_mask_ = 0;
    std::size_t largest_ = 0;
    std::vector<std::size_t> part_starts_;  // where each part begins in words_, and the end
    // For each block and part, where the block's first word of that part went in words_.
    std::vector<std::size_t> places_;
    LargeWords words_;
};

}  // namespace kvor::lists
