#include "lists/key_table.h"

#include <new>

namespace kvor::lists {
namespace {

constexpr unsigned kFirstBits = 16;

}  // namespace

std::unique_ptr<std::uint64_t[], KeyTable::Free> KeyTable::NewSlots(std::size_t capacity) {
    auto* const slots = static_cast<std::uint64_t*>(std::calloc(capacity, sizeof(std::uint64_t)));
    if (slots == nullptr) {
        throw std::bad_alloc();
    }
    return std::unique_ptr<std::uint64_t[], Free>(slots);
}

KeyTable::KeyTable()
    : slots_(NewSlots(std::size_t{1} << kFirstBits)),
      capacity_(std::size_t{1} << kFirstBits),
      limit_(capacity_ * 6 / 10),
      shift_(64 - kFirstBits) {}

KeyTable::Slot KeyTable::Find(std::uint64_t key) {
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

bool KeyTable::Lookup(std::uint64_t key, std::uint64_t& marks) const noexcept {
    const std::size_t mask = capacity_ - 1;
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
    const std::unique_ptr<std::uint64_t[], Free> old = std::move(slots_);
    capacity_ *= 2;
    --shift_;
    limit_ = capacity_ * 6 / 10;
    slots_ = NewSlots(capacity_);
    const std::size_t mask = capacity_ - 1;
    for (std::size_t i = 0; i < old_capacity; ++i) {
        const std::uint64_t word = old[i];
        if (word == kEmpty) {
            continue;
        }
        std::size_t at = Home((word & kKeyMask) - 1);
        while (slots_[at] != kEmpty) {
            at = (at + 1) & mask;
        }
        slots_[at] = word;
    }
}

}  // namespace kvor::lists
