#include "lists/key_parts.h"

namespace kvor::lists {
namespace {

// Entries a part holds on average: its table stays in the second-level cache. The parts are
// few enough that their read and write positions, a page each, stay in the address cache
// (TLB) as the entries go to them and are read back in order: more miss it on every entry.
constexpr std::size_t kEntriesPerPart = 4096;
constexpr std::size_t kMostParts = std::size_t{1} << 10;

}  // namespace

KeyParts::KeyParts(const EntrySequence& sequence) : sequence_(sequence) {
    const std::size_t size = sequence.Size();
    std::size_t parts = 1;
    while (parts < kMostParts && parts * kEntriesPerPart < size) {
        parts *= 2;
    }
    part_mask_ = parts - 1;
    part_size_ = size / parts + 1;
    starts_.assign(parts + 1, 0);
    for (std::size_t i = 0; i < size; ++i) {
        ++starts_[Part(sequence.Key(i)) + 1];
    }
    for (std::size_t part = 0; part < parts; ++part) {
        starts_[part + 1] += starts_[part];
    }
    words_ = NewLargeWords(size);
    std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint64_t word = sequence.Key(i);
        const std::size_t at = next[Part(word)]++;
        Prefetch(words_.get() + at + kAhead);
        words_[at] = word;
    }
}

}  // namespace kvor::lists
