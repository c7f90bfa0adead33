// Faster ways to CheckCitizenNumber's answer, for the usual text: 13 plain digits. Each gives
// the answer of CheckByGeneralRules for any text, taking the general rules for odd bytes.
#pragma once

#include <string_view>

#include "check/internal/vector_check.h"

namespace kvor::internal {

// The number as two 64-bit words, one byte per lane. Runs on any processor.
bool CheckByWords(std::string_view text) noexcept;

// Whether this build and this processor can run CheckByVectors (x86 with SSE2).
bool HasVectorCheck() noexcept;

// The number in one 128-bit register. Only where HasVectorCheck() is true.
bool CheckByVectors(std::string_view text) noexcept;

// CheckByVectors where the processor has it, otherwise CheckByWords; chosen once per run.
bool CheckByBestPath(std::string_view text) noexcept;

// The same choice, made at compile time and inline where the build may assume SSE2 (all 64-bit
// x86); elsewhere a call to CheckByBestPath.
inline bool CheckFast(std::string_view text) noexcept {
#if defined(KVOR_HAS_VECTOR_CHECK) && defined(__SSE2__)
    return CheckInVectorRegister(text);
#else
    return CheckByBestPath(text);
#endif
}

}  // namespace kvor::internal
