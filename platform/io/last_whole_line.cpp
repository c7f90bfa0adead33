#include "platform/io/last_whole_line.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvor {
namespace {

// The last `byte` among bytes[0, size), or nullptr. Looks 16 bytes at a time from the end: a
// report's part that holds no line end at all (a long line going out in pieces) is looked
// through whole.
const char* LastOf(const char* bytes, std::size_t size, char byte) noexcept {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(byte);
    for (; size >= 16; size -= 16) {
        const __m128i look = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + size - 16));
        if (const auto found =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(look, wanted)));
            found != 0) {
            return bytes + size - 16 + (std::bit_width(found) - 1);
        }
    }
#endif
    while (size > 0) {
        if (bytes[--size] == byte) {
            return bytes + size;
        }
    }
    return nullptr;
}

// Where the last whole `line_end` (one or two bytes) among bytes[0, size) ends, or nullptr.
const char* EndOfLastLineEnd(const char* bytes, std::size_t size,
                             std::string_view line_end) noexcept {
    for (const char* at; (at = LastOf(bytes, size, line_end[0])) != nullptr;
         size = static_cast<std::size_t>(at - bytes)) {
        const std::size_t after = static_cast<std::size_t>(at - bytes) + 1;
        if (line_end.size() == 1) {
            return at + 1;
        }
        if (after < size && bytes[after] == line_end[1]) {
            return at + 2;
        }
    }
    return nullptr;
}

}  // namespace

void LastWholeLine::Filed(std::uint64_t filed, std::string_view bytes) noexcept {
    if (line_end_.empty() || bytes.empty()) {
        return;
    }
    if (const char* const end = EndOfLastLineEnd(bytes.data(), bytes.size(), line_end_)) {
        end_ = filed + static_cast<std::size_t>(end - bytes.data());
    } else if (line_end_.size() == 2 && filed != 0 && last_filed_ == line_end_[0] &&
               bytes[0] == line_end_[1]) {
        end_ = filed + 1;  // the line end began in the bytes before
    }
    last_filed_ = bytes.back();
}

}  // namespace kvor
