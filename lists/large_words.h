// Arrays of 64-bit words for the engine's tables, which reach hundreds of megabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kvor::lists {

struct FreeWords {
    std::size_t mapped_bytes = 0;  // 0: from calloc
    void operator()(std::uint64_t* words) const noexcept;
};
using LargeWords = std::unique_ptr<std::uint64_t[], FreeWords>;

// `count` zeroed words. Large arrays are mapped straight from the system, asking for huge
// pages: a table is reached anywhere in it, and with small pages nearly each reach misses the
// address cache (TLB) too. Throws bad_alloc.
LargeWords NewLargeWords(std::size_t count);

}  // namespace kvor::lists
