// The usual input line of the batch check, 13 digits and CR LF, recognised and checked from one
// 16-byte look.
#pragma once

#include <cstddef>
#include <string_view>

#include "check/citizen_number.h"
#include "check/internal/vector_check.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvor {

// Bytes of a plain line with its line end; PlainLine() looks at kPlainLook.
inline constexpr std::size_t kPlainLineSize = 15;
inline constexpr std::size_t kPlainLook = 16;

enum class PlainLine { kOther, kFailing, kPassing };

// Whether the kPlainLook bytes at `bytes` start with a line of 13 digits ended by CR LF, and if
// so, CheckCitizenNumber's answer for it. kOther for anything else, which the caller reads
// the usual way. Inline, as it runs once per line.
inline PlainLine CheckPlainLine(const char* bytes) noexcept {
    constexpr std::size_t kDigits = kPlainLineSize - 2;
#if defined(__SSE2__) && defined(KVOR_HAS_VECTOR_CHECK)
    // Bytes less what they should be ('0' for a digit, CR, LF), against the most they may exceed
    // it by: one compare for the whole shape.
    const __m128i look = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i excess =
        _mm_sub_epi8(look, _mm_setr_epi8('0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
                                         '0', '\r', '\n', 0));
    const __m128i most = _mm_setr_epi8(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, -1);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(excess, most), excess)) != 0xFFFF) {
        return PlainLine::kOther;
    }
    return internal::CheckDigitsInRegister(excess, true, std::string_view(bytes, kDigits))
               ? PlainLine::kPassing
               : PlainLine::kFailing;
#else
    if (bytes[kDigits] != '\r' || bytes[kDigits + 1] != '\n') {
        return PlainLine::kOther;
    }
    for (std::size_t i = 0; i < kDigits; ++i) {
        if (bytes[i] < '0' || bytes[i] > '9') {
            return PlainLine::kOther;
        }
    }
    return CheckCitizenNumber(std::string_view(bytes, kDigits)) ? PlainLine::kPassing
                                                                : PlainLine::kFailing;
#endif
}

}  // namespace kvor
