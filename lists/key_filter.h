// A set of keys in a byte a key that may take a key it lacks for one it holds (about 3 in 100),
// but never the other way round.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lists/large_words.h"
#include "lists/prefetch.h"

namespace kvor::lists {

class KeyFilter {
  public:
    // Room for `keys` keys at the stated error; more only raise the error.
    explicit KeyFilter(std::size_t keys);

    // Keys that differ in a digit or two must land far apart: the mixing of splitmix64. A key's
    // hash chooses its block and its bits in the block.
    static std::uint64_t Hash(std::uint64_t key) noexcept {
        key += 0x9e3779b97f4a7c15ULL;
        key = (key ^ (key >> 30)) * 0xbf58476d1ce4e5b9ULL;
        key = (key ^ (key >> 27)) * 0x94d049bb133111ebULL;
        return key ^ (key >> 31);
    }
    // The block that the key of `hash` sets its bits in, below Blocks(): keys of different
    // blocks may be added on several threads at once.
    std::size_t BlockOf(std::uint64_t hash) const noexcept {
        // The high half scaled to the blocks (fewer than 2^32 of them: 64 G keys).
        return static_cast<std::size_t>(((hash >> 32) * blocks_) >> 32);
    }
    std::size_t Blocks() const noexcept { return blocks_; }

    void Add(std::uint64_t key) noexcept { AddHash(Hash(key)); }
    void AddHash(std::uint64_t hash) noexcept {
        Block& block = Blocks(BlockOf(hash));
        const auto low = static_cast<std::uint32_t>(hash);
        for (int i = 0; i < 8; ++i) {
            block.words[i] |= Bit(low, i);
        }
    }
    // False only when `key` was never added.
    bool MayHold(std::uint64_t key) const noexcept {
        const std::uint64_t hash = Hash(key);
        const Block& block = Blocks(BlockOf(hash));
        const auto low = static_cast<std::uint32_t>(hash);
        bool all = true;
        for (int i = 0; i < 8; ++i) {
            all &= (block.words[i] & Bit(low, i)) != 0;
        }
        return all;
    }
    // Asks for the memory that AddHash or MayHold for the key of `hash` reads: a loop over
    // many keys that calls this a few keys ahead waits for memory far less.
    void PrefetchHash(std::uint64_t hash) const noexcept {
        lists::Prefetch(&Blocks(BlockOf(hash)));
    }
    void Prefetch(std::uint64_t key) const noexcept { PrefetchHash(Hash(key)); }

    // Adds the keys that `other` (of the same size) holds, in blocks [begin, end): filters
    // filled apart, on threads of their own, make together the one filter of all their keys.
    void Merge(const KeyFilter& other, std::size_t begin, std::size_t end) noexcept {
        constexpr std::size_t kWords = sizeof(Block) / sizeof(std::uint64_t);
        std::uint64_t* const to = words_.get();
        const std::uint64_t* const from = other.words_.get();
        for (std::size_t i = begin * kWords; i < end * kWords; ++i) {
            to[i] |= from[i];
        }
    }

  private:
    // A key sets one bit in each word of one block, so a look-up reads one cache line.
    struct Block {
        std::uint32_t words[8];
    };
    // Odd multipliers that spread a key's hash over the eight words of a block.
    static std::uint32_t Bit(std::uint32_t low, int word) noexcept {
        constexpr std::uint32_t kSalts[8] = {0x47b6137bU, 0x44974d91U, 0x8824ad5bU, 0xa2b7289dU,
                                             0x705495c7U, 0x2df1424bU, 0x9efc4947U, 0x5c6bfb31U};
        return std::uint32_t{1} << ((low * kSalts[word]) >> 27);
    }

    static_assert(sizeof(Block) == 4 * sizeof(std::uint64_t));
    // The blocks live in words as large tables do: pages that come zeroed, huge ones where
    // the system has them, as a look-up lands anywhere in the filter.
    Block& Blocks(std::size_t block) noexcept {
        return reinterpret_cast<Block*>(words_.get())[block];
    }
    const Block& Blocks(std::size_t block) const noexcept {
        return reinterpret_cast<const Block*>(words_.get())[block];
    }

    std::size_t blocks_;
    LargeWords words_;
};

}  // namespace kvor::lists
