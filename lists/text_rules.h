// Small rules on the text of entries that the readers and the operations share.
#pragma once

#include <string_view>

#include "lists/byte_input.h"

namespace kvor::lists {

constexpr bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

constexpr bool AllDigits(std::string_view text) noexcept {
    for (const char c : text) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

// 12 or 13 digits: a citizen number, or one that lost its leading zero in a spreadsheet.
constexpr bool LooksLikeNumber(std::string_view text) noexcept {
    return (text.size() == 13 || text.size() == 12) && AllDigits(text);
}

// Takes a UTF-8 byte-order mark at the start of `input`, if there is one.
inline void SkipByteOrderMark(ByteInput& input) {
    if (input.Pending().starts_with("\xEF\xBB\xBF")) {
        input.Take(3);
    }
}

}  // namespace kvor::lists
