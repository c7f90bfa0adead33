// A set of keys in a byte a key that may take a key it lacks for one it holds (about 3 in 100),
// but never the other way round.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvor::lists {

class KeyFilter {
  public:
    // Room for `keys` keys at the stated error; more only raise the error.
    explicit KeyFilter(std::size_t keys);

    void Add(std::uint64_t key) noexcept;
    // False only when `key` was never added.
    bool MayHold(std::uint64_t key) const noexcept;
    // Asks for the memory that Add or MayHold for `key` reads: a loop over many keys that
    // calls this a few keys ahead waits for memory far less.
    void Prefetch(std::uint64_t key) const noexcept {
        __builtin_prefetch(&blocks_[PlaceOf(key).block]);
    }

  private:
    // A key sets one bit in each word of one block, so a look-up reads one cache line.
    struct Block {
        std::uint32_t words[8];
    };
    struct Place {
        std::size_t block;
        std::uint32_t bits[8];
    };
    Place PlaceOf(std::uint64_t key) const noexcept;

    std::vector<Block> blocks_;
};

}  // namespace kvor::lists
