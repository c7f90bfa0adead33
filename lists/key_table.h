// A hash table of entry keys with a few bits of marks each: the one structure behind
// duplicates, the set operations and the statistics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "lists/entry_keys.h"

namespace kvor::lists {

// Open addressing with linear probing over one 64-bit word a key: the key in the low kKeyBits
// bits, the marks above. Eight bytes a slot, at most 60 % full, so that a 20-million-number
// list fits in 24 bytes a number.
class KeyTable {
  public:
    static constexpr unsigned kMarkBits = 64 - kKeyBits;
    static constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << kKeyBits) - 1;

    KeyTable();

    // The marks of `key`, the key added with no marks when missing.
    struct Slot {
        std::uint64_t* word;
        bool added;
        std::uint64_t Marks() const noexcept { return *word >> kKeyBits; }
        void SetMarks(std::uint64_t marks) noexcept {
            *word = (*word & kKeyMask) | (marks << kKeyBits);
        }
    };
    Slot Find(std::uint64_t key);
    // The marks of `key`, or nothing when it is missing (then 0 and false).
    bool Lookup(std::uint64_t key, std::uint64_t& marks) const noexcept;

    std::size_t Size() const noexcept { return size_; }

    // Calls visit(key, marks) for every key, in no particular order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (std::size_t i = 0; i < capacity_; ++i) {
            if (slots_[i] != kEmpty) {
                visit(slots_[i] & kKeyMask, slots_[i] >> kKeyBits);
            }
        }
    }

  private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

    std::size_t Home(std::uint64_t key) const noexcept {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void Grow();

    std::unique_ptr<std::uint64_t[]> slots_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    std::size_t limit_ = 0;  // grows past this size
    unsigned shift_ = 0;
};

}  // namespace kvor::lists
