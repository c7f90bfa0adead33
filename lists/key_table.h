// A hash table of entry keys with a few bits of marks each: the one structure behind
// duplicates, the set operations and the statistics.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lists/entry_keys.h"
#include "lists/large_words.h"
#include "lists/prefetch.h"

namespace kvor::lists {

// Open addressing with linear probing over one 64-bit word a key: the key plus one in the low
// kKeyBits bits (0 is an empty slot, so that a new table is the system's zeroed pages, touched
// only where used), the marks above. Eight bytes a slot, at most 60 % full, so that a
// 20-million-number list fits in 24 bytes a number.
// The keys are decimal numbers with much structure (dates, regions): mixed well before any of
// their bits choose a place, or they crowd into runs.
constexpr std::uint64_t MixKey(std::uint64_t key) noexcept {
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    key *= 0xC4CEB9FE1A85EC53ull;
    return key;
}

class KeyTable {
  public:
    static constexpr unsigned kMarkBits = 64 - kKeyBits;
    static constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << kKeyBits) - 1;

    KeyTable() : KeyTable(0) {}
    // Room for `expected` keys before it first grows.
    explicit KeyTable(std::size_t expected);

    // Empties the table, keeping its room.
    void Clear() noexcept;

    // The marks of `key`, the key added with no marks when missing.
    struct Slot {
        std::uint64_t* word;
        bool added;
        std::uint64_t Marks() const noexcept { return *word >> kKeyBits; }
        void SetMarks(std::uint64_t marks) noexcept {
            *word = (*word & kKeyMask) | (marks << kKeyBits);
        }
    };
    Slot Find(std::uint64_t key) {
        const std::size_t mask = capacity_ - 1;
        for (std::size_t at = Home(key);; at = (at + 1) & mask) {
            std::uint64_t& word = slots_[at];
            if (word == kEmpty) {
                if (size_ >= limit_) {
                    Grow();
                    return Find(key);
                }
                word = key + 1;
                ++size_;
                return {&word, true};
            }
            if ((word & kKeyMask) == key + 1) {
                return {&word, false};
            }
        }
    }
    // Asks for `key`'s slot to be brought into the cache: a list's keys land all over a table
    // far larger than the cache, and a batch of them fetched together waits once, not each.
    void Prefetch(std::uint64_t key) const noexcept { lists::Prefetch(slots_.get() + Home(key)); }
    // The marks of `key`, or nothing when it is missing (then 0 and false).
    bool Lookup(std::uint64_t key, std::uint64_t& marks) const noexcept;

    std::size_t Size() const noexcept { return size_; }

    // Calls visit(key, marks) for every key, in no particular order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (std::size_t i = 0; i < capacity_; ++i) {
            if (slots_[i] != kEmpty) {
                visit((slots_[i] & kKeyMask) - 1, slots_[i] >> kKeyBits);
            }
        }
    }

  private:
    static constexpr std::uint64_t kEmpty = 0;

    // The top bits of the mixed key: KeyParts splits by the bottom ones.
    std::size_t Home(std::uint64_t key) const noexcept {
        return static_cast<std::size_t>(MixKey(key) >> shift_);
    }
    void Grow();

    LargeWords slots_;  // huge pages: a probe lands anywhere in hundreds of megabytes
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    std::size_t limit_ = 0;  // grows past this size
    unsigned shift_ = 0;
};

}  // namespace kvor::lists
