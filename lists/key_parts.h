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
// marks back in the sequence's order, segment by segment (a segment: at most kSegment entries
// of one of the sequence's blocks). The parts are made, marked and read back on all the pool's
// threads at once. Eight bytes an entry besides the sequence, and a place in each part for each
// segment.
class KeyParts {
  public:
    // Entries a segment holds at most: few enough that what a caller makes of one (a piece of
    // a result) stays small.
    static constexpr std::size_t kSegment = std::size_t{1} << 14;

    KeyParts(const EntrySequence& sequence, WorkerPool& pool);

    std::size_t Parts() const noexcept { return part_starts_.size() - 1; }
    // Entries a table for one part expects: twice a part's share, as a part may hold more and
    // one of many repeats holds few keys. A table grows for a part of more.
    std::size_t TableSize() const noexcept { return 2 * (sequence_.Size() / Parts() + 1); }
    std::size_t PartOf(std::uint64_t word) const noexcept {
        return static_cast<std::size_t>(MixKey(word & KeyTable::kKeyMask)) & part_mask_;
    }

    std::size_t Segments() const noexcept { return segments_.size(); }
    // The first segment of the sequence's block `block` (Segments() past the last block).
    std::size_t FirstSegmentOf(std::size_t block) const noexcept {
        return block < block_segments_.size() ? block_segments_[block] : segments_.size();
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

    // Calls visit(index, word) for every entry of segment `segment` in the sequence's order,
    // with its word as marked. Segments may be read back on several threads at once.
    template <typename Visit>
    void InSegmentOrder(std::size_t segment, Visit visit) const {
        const std::size_t parts = Parts();
        std::vector<std::size_t> next(
            places_.begin() + static_cast<std::ptrdiff_t>(segment * parts),
            places_.begin() + static_cast<std::ptrdiff_t>((segment + 1) * parts));
        const std::span<const std::uint64_t> keys = Keys(segment);
        const std::size_t start = segments_[segment].start;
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

    struct Segment {
        std::size_t block;
        std::size_t begin;  // within the block
        std::size_t end;
        std::size_t start;  // the index of its first entry in the sequence
    };
    std::span<const std::uint64_t> Keys(std::size_t segment) const noexcept {
        const Segment& at = segments_[segment];
        return sequence_.BlockKeys(at.block).subspan(at.begin, at.end - at.begin);
    }

    const EntrySequence& sequence_;
    std::size_t part_mask_ = 0;
    std::vector<Segment> segments_;
    std::vector<std::size_t> block_segments_;  // each block's first segment
    std::vector<std::size_t> part_starts_;     // where each part begins in words_, and the end
    // For each segment and part, where the segment's first word of that part went in words_.
    std::vector<std::size_t> places_;
    LargeWords words_;
};

}  // namespace kvor::lists
