// A list's keys in file order, with their lines, in little more than eight bytes an entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kvor::lists {

// Keys are kept in chunks, so that the list never needs twice its size while it grows. Lines
// are kept only where they do not follow on from the entry before (after an empty line, or a
// CSV record over several lines).
class EntrySequence {
  public:
    void Add(std::uint64_t key, std::uint64_t line) {
        if (size_ % kChunk == 0) {
            chunks_.push_back(std::make_unique_for_overwrite<std::uint64_t[]>(kChunk));
        }
        chunks_.back()[size_ % kChunk] = key;
        if (line != last_line_ + 1) {
            jumps_.push_back({size_, line});
        }
        last_line_ = line;
        ++size_;
    }

    std::size_t Size() const noexcept { return size_; }
    std::uint64_t Key(std::size_t index) const noexcept {
        return chunks_[index / kChunk][index % kChunk];
    }
    std::uint64_t Line(std::size_t index) const noexcept;

  private:
    static constexpr std::size_t kChunk = std::size_t{1} << 20;
    struct Jump {
        std::size_t index;
        std::uint64_t line;
    };

    std::vector<std::unique_ptr<std::uint64_t[]>> chunks_;
    std::vector<Jump> jumps_;
    std::size_t size_ = 0;
    std::uint64_t last_line_ = 0;
};

}  // namespace kvor::lists
