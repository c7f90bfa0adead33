#include "lists/key_table.h"

#include <algorithm>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kvor::lists {
namespace {

constexpr unsigned kFewestBits = 10;

// The bits of a capacity that holds `expected` keys.
unsigned BitsFor(std::size_t expected) {
    unsigned bits = kFewestBits;
    while ((std::size_t{1} << bits) * 6 / 10 < expected) {
        ++bits;
    }
    return bits;
}
#if defined(__linux__)
constexpr std::size_t kHugePage = std::size_t{2} << 20;
#endif

}  // namespace

void KeyTable::Free::operator()(std::uint64_t* slots) const noexcept {
#if defined(__linux__)
    if (mapped_bytes != 0) {
        munmap(slots, mapped_bytes);
        return;
    }
#endif
    std::free(slots);
}

std::unique_ptr<std::uint64_t[], KeyTable::Free> KeyTable::NewSlots(std::size_t capacity) {
#if defined(__linux__)
    const std::size_t bytes = capacity * sizeof(std::uint64_t);
    if (bytes >= kHugePage) {
        // Anonymous pages come zeroed, as an empty table wants.
        void* const mapped =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            throw std::bad_alloc();
        }
        madvise(mapped, bytes, MADV_HUGEPAGE);  // only a hint: small pages work too
        return std::unique_ptr<std::uint64_t[], Free>(static_cast<std::uint64_t*>(mapped),
                                                      Free{bytes});
    }
#endif
    auto* const slots = static_cast<std::uint64_t*>(std::calloc(capacity, sizeof(std::uint64_t)));
    if (slots == nullptr) {
        throw std::bad_alloc();
    }
    return std::unique_ptr<std::uint64_t[], Free>(slots, Free{});
}

KeyTable::KeyTable(std::size_t expected) : slots_(nullptr, Free{}), shift_(64 - BitsFor(expected)) {
    capacity_ = std::size_t{1} << (64 - shift_);
    slots_ = NewSlots(capacity_);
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
