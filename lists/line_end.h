// Where a plain list's line ends: at its first CR or LF.
#pragma once

#include <cstdint>
#include <cstring>

namespace kvor::lists {

// The first CR or LF in [at, end), or end.
inline const char* FindLineEnd(const char* at, const char* const end) noexcept {
    // Most lines are a number's 13 bytes: no byte below 14 but the two line ends is worth a
    // table. Eight bytes at a time first, a borrow into a byte's high bit telling one below 14.
    while (end - at >= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        if (((word - 0x0E0E'0E0E'0E0E'0E0Eull) & ~word & 0x8080'8080'8080'8080ull) != 0) {
            break;
        }
        at += 8;
    }
    for (; at != end; ++at) {
        if (*at == '\n' || *at == '\r') {
            break;
        }
    }
    return at;
}

}  // namespace kvor::lists
