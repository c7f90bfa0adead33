/*
 * Builds, clears, searches and enlarges the table whose insertion, Find, sits in the header. Find
 * calls Grow when a missing key meets a full limit_, and Grow moves the words to a new array, so a
 * Slot taken before it must not be used after. capacity_ stays a power of two equal to 1 << (64 -
 * shift_), which lets probes wrap with a mask.
 */
#include "lists/key_table.h"

#include <algorithm>

namespace kvor::lists {
namespace {

constexpr unsigned kFewestBits = 10;

// The bits of a capacity that holds `expected` keys.
unsigned BitsFor(std::size_t expected) {
    unsigned bits = kFewestBits;
    // 614 keys still fit in 10 bits (1024 * 6 / 10 = 614); 615 take 11.
    while ((std::size_t{1} << bits) * 6 / 10 < expected) {
        ++bits;
    }
    return bits;
}

}  // namespace

KeyTable::KeyTable(std::size_t expected) : shift_(64 - BitsFor(expected)) {
    capacity_ = std::size_t{1} << (64 - shift_);
    slots_ = NewLargeWords(capacity_);
    limit_ = capacity_ * 6 / 10;
}

void KeyTable::Clear() noexcept {
    if (size_ != 0) {
        std::fill(slots_.get(), slots_.get() + capacity_, kEmpty);
        size_ = 0;
    }
}

bool KeyTable::Lookup(std::uint64_t key, std::uint64_t& marks) const noexcept {
    const std::size_t mask = capacity_ - 1;
    // Ends at an empty slot at the latest, as limit_ keeps some free.
    for (std::size_t at = Home(key);; at = (at + 1) & mask) {
        const std::uint64_t word = slots_[at];
        if (word == kEmpty) {
            marks = 0;
            return false;
        }
        if ((word & kKeyMask) == key + 1) {
            marks = word >> kKeyBits;
            return true;
        }
    }
}

void KeyTable::Grow() {
    const std::size_t old_capacity = capacity_;
    const LargeWords old = std::move(slots_);
    capacity_ *= 2;
    --shift_;
    limit_ = capacity_ * 6 / 10;
    slots_ = NewLargeWords(capacity_);
    const std::size_t mask = capacity_ - 1;
    for (std::size_t i = 0; i < old_capacity; ++i) {
        const std::uint64_t word = old[i];
        if (word == kEmpty) {
            continue;
        }
        // Stored keys are distinct, so the first free slot will do.
        std::size_t at = Home((word & kKeyMask) - 1);
        while (slots_[at] != kEmpty) {
            at = (at + 1) & mask;
        }
        slots_[at] = word;
    }
}

}  // namespace kvor::lists
