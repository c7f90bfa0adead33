#include "lists/entry_sequence.h"

#include <algorithm>

namespace kvor::lists {

void EntrySequence::OpenBlock() {
    blocks_.push_back({size_, 0, kBlock, Room(kBlock)});
}

std::uint64_t* EntrySequence::Room(std::size_t count) {
    if (count == 0) {
        return nullptr;
    }
    Slabs& slabs = *slabs_;
    const std::lock_guard lock(slabs.mutex);
    if (slabs.slabs.empty() || slabs.size - slabs.used < count) {
        // What is left of the last slab stays untouched, and so takes no memory.
        const std::size_t size =
            std::max(count, slabs.size == 0 ? kFirstSlab : std::min(2 * slabs.size, kSlab));
        slabs.slabs.push_back(NewLargeWords(size));
        slabs.used = 0;
        slabs.size = size;
    }
    std::uint64_t* const room = slabs.slabs.back().get() + slabs.used;
    slabs.used += count;
    return room;
}

void EntrySequence::AddBlock(std::uint64_t* keys, std::size_t count, std::uint64_t first_line,
                             std::uint64_t last_line, std::span<const Jump> jumps) {
    if (count == 0) {
        return;
    }
    if (first_line != last_line_ + 1) {
        jumps_.push_back({size_, first_line});
    }
    for (const Jump& jump : jumps) {
        jumps_.push_back({size_ + jump.index, jump.line});
    }
    blocks_.push_back({size_, count, count, keys});
    size_ += count;
    last_line_ = last_line;
}

std::size_t EntrySequence::BlockOf(std::size_t index) const noexcept {
    const auto after =
        std::upper_bound(blocks_.begin(), blocks_.end(), index,
                         [](std::size_t at, const Block& block) { return at < block.start; });
    return static_cast<std::size_t>(after - blocks_.begin()) - 1;
}

std::uint64_t EntrySequence::Key(std::size_t index) const noexcept {
    const Block& block = blocks_[BlockOf(index)];
    return block.keys[index - block.start];
}

std::uint64_t EntrySequence::Line(std::size_t index) const noexcept {
    const auto after =
        std::upper_bound(jumps_.begin(), jumps_.end(), index,
                         [](std::size_t at, const Jump& jump) { return at < jump.index; });
    if (after == jumps_.begin()) {
        return index + 1;
    }
    const Jump& jump = *(after - 1);
    return jump.line + (index - jump.index);
}

EntrySequence::LineCursor::LineCursor(const EntrySequence& sequence, std::size_t from) noexcept {
    const std::vector<Jump>& jumps = sequence.jumps_;
    const auto after =
        std::upper_bound(jumps.begin(), jumps.end(), from,
                         [](std::size_t at, const Jump& jump) { return at < jump.index; });
    if (after != jumps.begin()) {
        base_index_ = (after - 1)->index;
        base_line_ = (after - 1)->line;
    }
    next_ = jumps.data() + (after - jumps.begin());
    end_ = jumps.data() + jumps.size();
}

}  // namespace kvor::lists
