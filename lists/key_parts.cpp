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
    block_segments_.reserve(sequence.Blocks());
    for (std::size_t block = 0; block < sequence.Blocks(); ++block) {
        block_segments_.push_back(segments_.size());
        const std::size_t keys = sequence.BlockKeys(block).size();
        for (std::size_t begin = 0; begin < keys; begin += kSegment) {
            segments_.push_back({block, begin, std::min(keys, begin + kSegment),
                                 sequence.BlockStart(block) + begin});
        }
    }
    const std::size_t segments = segments_.size();
    // First each segment's count of each part, then from them the places.
    places_.assign(segments * parts, 0);
    pool.ForEach(segments, [&](std::size_t segment, unsigned) {
        std::size_t* const counts = places_.data() + segment * parts;
        for (const std::uint64_t key : Keys(segment)) {
            ++counts[PartOf(key)];
        }
    });
    part_starts_.assign(parts + 1, 0);
    std::size_t place = 0;
    for (std::size_t part = 0; part < parts; ++part) {
        part_starts_[part] = place;
        for (std::size_t segment = 0; segment < segments; ++segment) {
            std::size_t& at = places_[segment * parts + part];
            const std::size_t count = at;
            at = place;
            place += count;
        }
    }
    part_starts_[parts] = place;
    words_ = NewLargeWords(size);
    pool.ForEach(segments, [&](std::size_t segment, unsigned) {
        std::vector<std::size_t> next(
            places_.begin() + static_cast<std::ptrdiff_t>(segment * parts),
            places_.begin() + static_cast<std::ptrdiff_t>((segment + 1) * parts));
        for (const std::uint64_t key : Keys(segment)) {
            const std::size_t at = next[PartOf(key)]++;
            lists::Prefetch(words_.get() + at + kAhead);
            words_[at] = key;
        }
    });
}

}  // namespace kvor::lists
