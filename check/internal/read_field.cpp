#include "check/internal/read_field.h"

#include <cstddef>

#include "check/internal/number_rules.h"

namespace kvor::internal {
namespace {

// Digit value in base 16 (either case), or -1 for a byte that is not one.
constexpr int HexValue(char c) noexcept {
    if (IsDecimal(c)) {
        return c - '0';
    }
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

constexpr int DigitOfBase(char c, int base) noexcept {
    if (base == 16) {
        return HexValue(c);
    }
    return IsDecimal(c) ? c - '0' : -1;
}

}  // namespace

std::int32_t ReadField(std::string_view field) noexcept {
    std::size_t end = 0;
    while (end < field.size() && field[end] != '\0') {
        ++end;
    }
    std::size_t i = 0;
    while (i < end && field[i] == ' ') {
        ++i;
    }
    bool negative = false;
    bool has_sign = false;
    if (i < end && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        has_sign = true;
        ++i;
    }
    int base = 10;
    if (!has_sign && i < end) {
        const char c = field[i];
        if (c == '$' || c == 'x' || c == 'X') {
            base = 16;
            i += 1;
        } else if (c == '0' && i + 1 < end && (field[i + 1] | 0x20) == 'x') {
            base = 16;
            i += 2;
        }
    }
    std::int32_t value = 0;
    bool any_digit = false;
    for (; i < end; ++i) {
        const int digit = DigitOfBase(field[i], base);
        if (digit < 0) {
            // Stopped early: the value read so far, its sign dropped.
            return any_digit ? value : 0;
        }
        value = value * base + digit;
        any_digit = true;
    }
    if (!any_digit) {
        return 0;
    }
    return negative ? -value : value;
}

}  // namespace kvor::internal
