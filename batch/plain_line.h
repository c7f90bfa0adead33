// The usual input line of the batch check, 13 digits and CR LF, recognised and checked from one
// 16-byte look.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/citizen_number.h"
#include "check/internal/number_rules.h"
#include "check/internal/vector_check.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvor {

// Bytes of a plain line with its line end; PlainLine() looks at kPlainLook.
inline constexpr std::size_t kPlainLineSize = internal::kNumberLength + 2;
inline constexpr std::size_t kPlainLook = 16;

// The shape of a plain line, the one test of it for every loop: each of the kPlainLook bytes
// less its `base` byte is at most its `most` byte, as unsigned bytes. The number's bytes are
// digits, then CR and LF; the byte after them is the next line's, anything.
struct PlainShape {
    alignas(16) std::uint8_t base[kPlainLook];
    alignas(16) std::uint8_t most[kPlainLook];
};
inline constexpr PlainShape kPlainShape = [] {
    PlainShape shape{};
    for (std::size_t i = 0; i < kPlainLook; ++i) {
        if (i < internal::kNumberLength) {
            shape.base[i] = '0';
            shape.most[i] = 9;
        } else if (i < kPlainLineSize) {
            shape.base[i] = static_cast<std::uint8_t>("\r\n"[i - internal::kNumberLength]);
        } else {
            shape.most[i] = 0xFF;
        }
    }
    return shape;
}();

enum class PlainLine { kOther, kFailing, kPassing };

// Whether the kPlainLook bytes at `bytes` start with a line of 13 digits ended by CR LF, and if
// so, CheckCitizenNumber's answer for it. kOther for anything else, which the caller reads
// the usual way. Inline, as it runs once per line.
inline PlainLine CheckPlainLine(const char* bytes) noexcept {
    constexpr std::size_t kDigits = internal::kNumberLength;
#if defined(__SSE2__) && defined(KVOR_HAS_VECTOR_CHECK)
    // One compare for the whole shape.
    const __m128i look = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i excess =
        _mm_sub_epi8(look, _mm_load_si128(reinterpret_cast<const __m128i*>(kPlainShape.base)));
    const __m128i most = _mm_load_si128(reinterpret_cast<const __m128i*>(kPlainShape.most));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(excess, most), excess)) != 0xFFFF) {
        return PlainLine::kOther;
    }
    return internal::CheckDigitsInRegister(excess, true, std::string_view(bytes, kDigits))
               ? PlainLine::kPassing
               : PlainLine::kFailing;
#else
    for (std::size_t i = 0; i < kPlainLook; ++i) {
        const auto excess =
            static_cast<std::uint8_t>(static_cast<unsigned char>(bytes[i]) - kPlainShape.base[i]);
        if (excess > kPlainShape.most[i]) {
            return PlainLine::kOther;
        }
    }
    return CheckCitizenNumber(std::string_view(bytes, kDigits)) ? PlainLine::kPassing
                                                                : PlainLine::kFailing;
#endif
}

}  // namespace kvor
