// A list's keys in file order, with their lines, in little more than eight bytes an entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "lists/large_words.h"

namespace kvor::lists {

// Keys are kept in blocks, so that the list never needs twice its size while it grows: blocks
// of a fixed size as entries come one at a time, or blocks as a reader keyed them on their own
// (see ReadSequence). Lines are kept only where they do not follow on from the entry before
// (after an empty line, a CSV record over several lines, or at the start of another list).
class EntrySequence {
  public:
    // An entry whose line does not follow on from the one before it.
    struct Jump {
        std::size_t index;
        std::uint64_t line;
    };

    void Add(std::uint64_t key, std::uint64_t line) {
        if (blocks_.empty() || blocks_.back().size == blocks_.back().capacity) {
            OpenBlock();
        }
        Block& block = blocks_.back();
        block.keys[block.size++] = key;
        if (line != last_line_ + 1) {
            jumps_.push_back({size_, line});
        }
        last_line_ = line;
        ++size_;
    }

    // Ends the last block: the next entry starts one, as another list's entries begin.
    void EndBlock() noexcept {
        if (!blocks_.empty()) {
            blocks_.back().capacity = blocks_.back().size;
        }
    }

    // Room for `count` keys, which lasts as long as the sequence: for a block keyed on its own.
    // Any thread may ask at any time, also while another one does.
    std::uint64_t* Room(std::size_t count);

    // Appends `count` keys (none: nothing) from Room() that were keyed together: the first on
    // line `first_line`, the last on `last_line`; `jumps` (indexes within the block, rising,
    // above 0) are those of the others whose lines do not follow on.
    void AddBlock(std::uint64_t* keys, std::size_t count, std::uint64_t first_line,
                  std::uint64_t last_line, std::span<const Jump> jumps);

    std::size_t Size() const noexcept { return size_; }
    // Any entry's key: its block found first. A pass over all of them goes by blocks.
    std::uint64_t Key(std::size_t index) const noexcept;
    std::uint64_t Line(std::size_t index) const noexcept;

    std::size_t Blocks() const noexcept { return blocks_.size(); }
    // The index of the block's first entry.
    std::size_t BlockStart(std::size_t block) const noexcept { return blocks_[block].start; }
    std::span<const std::uint64_t> BlockKeys(std::size_t block) const noexcept {
        return {blocks_[block].keys, blocks_[block].size};
    }

    // The lines of entries asked for in rising order, from `from` on, without a search each.
    class LineCursor {
      public:
        LineCursor(const EntrySequence& sequence, std::size_t from) noexcept;
        std::uint64_t Line(std::size_t index) noexcept {
            while (next_ != end_ && next_->index <= index) {
                base_index_ = next_->index;
                base_line_ = next_->line;
                ++next_;
            }
            return base_line_ + (index - base_index_);
        }

      private:
        const Jump* next_;
        const Jump* end_;
        std::size_t base_index_ = 0;
        std::uint64_t base_line_ = 1;
    };

  private:
    // Entries a block holds when they come one at a time.
    static constexpr std::size_t kBlock = std::size_t{1} << 16;
    // Keys the largest slab of room holds: few slabs, so that the system is seldom asked for
    // memory while several threads fill it. The first ones are smaller, for a short list.
    static constexpr std::size_t kSlab = std::size_t{1} << 22;
    static constexpr std::size_t kFirstSlab = std::size_t{1} << 16;
    struct Slabs {
        std::mutex mutex;
        std::vector<LargeWords> slabs;  // guarded by mutex, as the members below
        std::size_t used = 0;           // of the last slab
        std::size_t size = 0;           // of the last slab
    };
    struct Block {
        std::size_t start;
        std::size_t size;
        std::size_t capacity;
        std::uint64_t* keys;
    };
    void OpenBlock();
    std::size_t BlockOf(std::size_t index) const noexcept;

    std::unique_ptr<Slabs> slabs_ = std::make_unique<Slabs>();
    std::vector<Block> blocks_;
    std::vector<Jump> jumps_;
    std::size_t size_ = 0;
    std::uint64_t last_line_ = 0;
};

}  // namespace kvor::lists
