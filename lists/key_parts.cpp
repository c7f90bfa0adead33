#include "lists/key_parts.h"

#include <algorithm>

namespace kvor::lists {
namespace {

// Entries a part holds on average: its table stays in the second-level cache. The parts are
// few enough that their write positions, a page each, stay in the address cache (TLB) as the
// entries go to them and are read back in order: more miss it on every entry.
constexpr std::size_t kEntriesPerPart = 4096;
constexpr std::size_t kMostParts = std::size_t{1} << 10;

}  // namespace

KeyParts::KeyParts(const EntrySequence& sequence, WorkerPool& pool) : sequence_(sequence) {
    const std::size_t size = sequence.Size();
    std::size_t parts = 1;
    while (parts < kMostParts && parts * kEntriesPerPart < size) {
        parts *= 2;
    }
    part_mask_ = parts - 1;
    const std::size_t blocks = sequence.Blocks();
    // First each block's count of each part, then from them the places.
    places_.assign(blocks * parts, 0);
    pool.ForEach(blocks, [&](std::size_t block, unsigned) {
        std::size_t* const counts = places_.data() + block * parts;
        for (const std::uint64_t key : sequence.BlockKeys(block)) {
            ++counts[PartOf(key)];
        }
    });
    part_starts_.assign(parts + 1, 0);
    std::size_t place = 0;
    for (std::size_t part = 0; part < parts; ++part) {
        part_starts_[part] = place;
        for (std::size_t block = 0; block < blocks; ++block) {
            std::size_t& at = places_[block * parts + part];
            const std::size_t count = at;
            at = place;
            place += count;
        }
        largest_ = std::max(largest_, place - part_starts_[part]);
    }
    part_starts_[parts] = place;
    words_ = NewLargeWords(size);
    pool.ForEach(blocks, [&](std::size_t block, unsigned) {
        std::vector<std::size_t> next(
            places_.begin() + static_cast<std::ptrdiff_t>(block * parts),
            places_.begin() + static_cast<std::ptrdiff_t>((block + 1) * parts));
        for (const std::uint64_t key : sequence.BlockKeys(block)) {
            const std::size_t at = next[PartOf(key)]++;
            lists::Prefetch(words_.get() + at + kAhead);
            words_[at] = key;
        }
    });
}

}  // namespace kvor::lists
