// The out-of-line entries to the vector check, and the choice of path at run time.
#include "check/internal/vector_check.h"

#include "check/internal/fast_paths.h"

namespace kvor::internal {

#if defined(KVOR_HAS_VECTOR_CHECK)

bool HasVectorCheck() noexcept {
#if defined(__SSE2__)
    return true;
#else
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("sse2") != 0;
    }();
    return has;
#endif
}

KVOR_SSE2 bool CheckByVectors(std::string_view text) noexcept {
    return CheckInVectorRegister(text);
}

#else  // no vector path on this processor family

bool HasVectorCheck() noexcept {
    return false;
}

bool CheckByVectors(std::string_view text) noexcept {
    return CheckByWords(text);
}

#endif

bool CheckByBestPath(std::string_view text) noexcept {
    static const bool vectors = HasVectorCheck();
    return vectors ? CheckByVectors(text) : CheckByWords(text);
}

}  // namespace kvor::internal
