#include "lists/key_table.h"

#include <algorithm>

namespace kvor::lists {
namespace {

constexpr unsigned kFirstBits = 16;

}  // namespace

KeyTable::KeyTable()
    : slots_(new std::uint64_t[std::size_t{1} << kFirstBits]),
      capacity_(std::size_t{1} << kFirstBits),
      limit_(capacity_ * 6 / 10),
      shift_(64 - kFirstBits) {
    std::fill_n(slots_.get(), capacity_, kEmpty);
}

KeyTable::Slot KeyTable::Find(std::uint64_t key) {
    const std::size_t mask = capacity_ - 1;
    for (std::size_t at = Home(key);; at = (at + 1) & mask) {
        std::uint64_t& word = slots_[at];
        if (word == kEmpty) {
            if (size_ >= limit_) {
                Grow();
                return Find(key);
            }
            word = key;
            ++size_;
            return {&word, true};
        }
        if ((word & kKeyMask) == key) {
            return {&word, false};
        }
    }
}

bool KeyTable::Lookup(std::uint64_t key, std::uint64_t& marks) const noexcept {
    const std::size_t mask = capacity_ - 1;
    for (std::size_t at = Home(key);; at = (at + 1) & mask) {
        const std::uint64_t word = slots_[at];
        if (word == kEmpty) {
            marks = 0;
            return false;
        }
        if ((word & kKeyMask) == key) {
            marks = word >> kKeyBits;
            return true;
        }
    }
}

void KeyTable::Grow() {
    const std::size_t old_capacity = capacity_;
    std::unique_ptr<std::uint64_t[]> old = std::move(slots_);
    capacity_ *= 2;
    --shift_;
    limit_ = capacity_ * 6 / 10;
    slots_.reset(new std::uint64_t[capacity_]);
    std::fill_n(slots_.get(), capacity_, kEmpty);
    const std::size_t mask = capacity_ - 1;
    for (std::size_t i = 0; i < old_capacity; ++i) {
        const std::uint64_t word = old[i];
        if (word == kEmpty) {
            continue;
        }
        std::size_t at = Home(word & kKeyMask);
        while (slots_[at] != kEmpty) {
            at = (at + 1) & mask;
        }
        slots_[at] = word;
    }
}

}  // namespace kvor::lists
