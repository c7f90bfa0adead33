// Asking for memory ahead of its use, for the loops over a list's keys.
#pragma once

namespace kvor::lists {

// Asks for the cache line at `address` to be brought in; never faults, whatever the address.
inline void Prefetch(const void* address) noexcept {
#if defined(__GNUC__)
    // The empty statement, which the compiler must keep, keeps the prefetch too: GCC takes a
    // function that holds nothing but a prefetch for one without effects, and drops its calls.
    asm volatile("" : : "r"(address));
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

}  // namespace kvor::lists
