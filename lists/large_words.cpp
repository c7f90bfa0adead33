/*
 * Hands out zeroed word arrays and remembers, in the deleter, how each must be given back. On
 * Linux, arrays from 2 MiB (262144 words) up are mapped, and smaller ones come from calloc.
 * Elsewhere calloc serves all sizes.
 */
#include "lists/large_words.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kvor::lists {
namespace {

#if defined(__linux__)
constexpr std::size_t kHugePage = std::size_t{2} << 20;
#endif

}  // namespace

void FreeWords::operator()(std::uint64_t* words) const noexcept {
#if defined(__linux__)
    // munmap needs the length of the mapping, and free must not be given mapped memory.
    if (mapped_bytes != 0) {
        munmap(words, mapped_bytes);
        return;
    }
#endif
    std::free(words);
}

LargeWords NewLargeWords(std::size_t count) {
#if defined(__linux__)
    const std::size_t bytes = count * sizeof(std::uint64_t);
    if (bytes >= kHugePage) {
        // Anonymous pages come zeroed.
        void* const mapped =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure as MAP_FAILED, which is not a null pointer.
        if (mapped == MAP_FAILED) {
            throw std::bad_alloc();
        }
        madvise(mapped, bytes, MADV_HUGEPAGE);  // only a hint: small pages work too
        return LargeWords(static_cast<std::uint64_t*>(mapped), FreeWords{bytes});
    }
#endif
    // calloc may answer no memory for none.
    auto* const words =
        static_cast<std::uint64_t*>(std::calloc(count == 0 ? 1 : count, sizeof(std::uint64_t)));
    if (words == nullptr) {
        throw std::bad_alloc();
    }
    return LargeWords(words, FreeWords{});
}

}  // namespace kvor::lists
