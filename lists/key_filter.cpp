#include "lists/key_filter.h"

namespace kvor::lists {
namespace {

// Odd multipliers that spread a key's hash over the eight words of a block.
constexpr std::uint32_t kSalts[8] = {0x47b6137bU, 0x44974d91U, 0x8824ad5bU, 0xa2b7289dU,
                                     0x705495c7U, 0x2df1424bU, 0x9efc4947U, 0x5c6bfb31U};

// Keys that differ in a digit or two must land far apart: the mixing of splitmix64.
std::uint64_t Mix(std::uint64_t key) noexcept {
    key += 0x9e3779b97f4a7c15ULL;
    key = (key ^ (key >> 30)) * 0xbf58476d1ce4e5b9ULL;
    key = (key ^ (key >> 27)) * 0x94d049bb133111ebULL;
    return key ^ (key >> 31);
}

}  // namespace

// 32 keys a block of 32 bytes: a byte a key, which errs for about 3 keys in 100.
KeyFilter::KeyFilter(std::size_t keys) : blocks_(keys / 32 + 1) {}

KeyFilter::Place KeyFilter::PlaceOf(std::uint64_t key) const noexcept {
    const std::uint64_t hash = Mix(key);
    Place place{};
    // The high half scaled to the blocks (fewer than 2^32 of them: 64 G keys).
    place.block = static_cast<std::size_t>(((hash >> 32) * blocks_.size()) >> 32);
    const auto low = static_cast<std::uint32_t>(hash);
    for (int i = 0; i < 8; ++i) {
        place.bits[i] = std::uint32_t{1} << ((low * kSalts[i]) >> 27);
    }
    return place;
}

void KeyFilter::Add(std::uint64_t key) noexcept {
    const Place place = PlaceOf(key);
    Block& block = blocks_[place.block];
    for (int i = 0; i < 8; ++i) {
        block.words[i] |= place.bits[i];
    }
}

bool KeyFilter::MayHold(std::uint64_t key) const noexcept {
    const Place place = PlaceOf(key);
    const Block& block = blocks_[place.block];
    bool all = true;
    for (int i = 0; i < 8; ++i) {
        all &= (block.words[i] & place.bits[i]) != 0;
    }
    return all;
}

}  // namespace kvor::lists
