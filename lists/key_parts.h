// A list's keys regrouped into parts small enough for the cache, so that equal keys meet
// without a look-up into a table far larger than it for every entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "lists/entry_sequence.h"
#include "lists/key_table.h"
#include "lists/large_words.h"

namespace kvor::lists {

// Every word of a sequence (a key in the low kKeyBits bits, the caller's bits above), copied into
// the part its key's hash chooses; within a part the words keep the sequence's order. The
// caller marks the words part by part, each part's keys in a small table, and then reads the
// marks back in the sequence's order. Eight bytes an entry besides the sequence.
class KeyParts {
  public:
    explicit KeyParts(const EntrySequence& sequence);

    // The most entries that a part is expected to hold: a table for this many fits the cache.
    std::size_t PartSize() const noexcept { return part_size_; }

    // Calls mark(words) for every part, whose words it may change above the key's bits.
    template <typename Mark>
    void ForEachPart(Mark mark) {
        for (std::size_t part = 0; part + 1 < starts_.size(); ++part) {
            mark(std::span<std::uint64_t>(words_.get() + starts_[part],
                                          starts_[part + 1] - starts_[part]));
        }
    }

    // Calls visit(index, word) for every entry of the sequence in its order, with its word
    // as marked.
    template <typename Visit>
    void InOrder(Visit visit) const {
        std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
        for (std::size_t i = 0; i < sequence_.Size(); ++i) {
            const std::size_t at = next[Part(sequence_.Key(i))]++;
            Prefetch(words_.get() + at + kAhead);
            visit(i, words_[at]);
        }
    }

  private:
    // How far ahead in its part an entry's word is asked for: the parts are read in turn, too
    // many at once for the processor to see each one's stream.
    static constexpr std::size_t kAhead = 16;
    static void Prefetch(const std::uint64_t* word) noexcept {
#if defined(__GNUC__)
        __builtin_prefetch(word);
#else
        (void)word;
#endif
    }
    std::size_t Part(std::uint64_t word) const noexcept {
        return static_cast<std::size_t>(MixKey(word & KeyTable::kKeyMask)) & part_mask_;
    }

    const EntrySequence& sequence_;
    std::size_t part_mask_ = 0;
    std::size_t part_size_ = 0;
    std::vector<std::size_t> starts_;  // where each part begins in words_, and the end
    LargeWords words_;
};

}  // namespace kvor::lists
