#include "platform/io/visible_text.h"

#include <algorithm>
#include <cstring>

namespace kvor {
namespace {

enum class Shown : unsigned char {
    kAsIs,       // printable: copied
    kBackslash,  // doubled, so that every other backslash starts an escape
    kEscaped,    // each byte as \xhh
    kCut,        // the start of a character that the text ends within
};

struct Unit {
    Shown shown;
    std::size_t size;  // the bytes it takes: one for a byte that is not UTF-8
};

// Whether a character shows as a mark of its own. Control characters, and the marks that turn
// the order of what follows or show nothing, would let a text look like another one.
constexpr bool ShowsAsItself(char32_t c) noexcept {
    return !(c >= 0x80 && c <= 0x9F) && c != 0x061C && !(c >= 0x200B && c <= 0x200F) &&
           !(c >= 0x2028 && c <= 0x202E) && !(c >= 0x2060 && c <= 0x206F) && c != 0xFEFF &&
           !(c >= 0xFFF9 && c <= 0xFFFB) && !(c >= 0xE0000 && c <= 0xE007F);
}

// The byte or UTF-8 character at `at`. Overlong forms, surrogates and code points past U+10FFFF
// are no UTF-8: their first byte is escaped, and the next byte looked at anew.
Unit UnitAt(std::string_view text, std::size_t at) noexcept {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        if (lead == '\\') {
            return {Shown::kBackslash, 1};
        }
        return {lead >= 0x20 && lead < 0x7F ? Shown::kAsIs : Shown::kEscaped, 1};
    }
    std::size_t size = 0;
    char32_t c = 0;
    unsigned char low = 0x80;  // the range of the byte after the lead
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {Shown::kEscaped, 1};
    }
    for (std::size_t i = 1; i < size; ++i) {
        if (at + i == text.size()) {
            return {Shown::kCut, i};
        }
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (next < low || next > high) {
            return {Shown::kEscaped, 1};
        }
        low = 0x80;
        high = 0xBF;
        c = (c << 6) | (next & 0x3F);
    }
    return {ShowsAsItself(c) ? Shown::kAsIs : Shown::kEscaped, size};
}

char* PutEscaped(char* out, std::string_view bytes) noexcept {
    constexpr char kHex[] = "0123456789abcdef";
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        out[0] = '\\';
        out[1] = 'x';
        out[2] = kHex[code >> 4];
        out[3] = kHex[code & 0xF];
        out += 4;
    }
    return out;
}

// Puts the unit `unit` found at `at` in `text`; a cut character counts as a byte that is not
// UTF-8. Returns the end, and moves `at` past what it put.
char* PutUnit(char* out, std::string_view text, std::size_t& at, Unit unit) noexcept {
    switch (unit.shown) {
        case Shown::kAsIs:
            std::memcpy(out, text.data() + at, unit.size);
            out += unit.size;
            break;
        case Shown::kBackslash:
            out[0] = '\\';
            out[1] = '\\';
            out += 2;
            break;
        case Shown::kEscaped:
            out = PutEscaped(out, text.substr(at, unit.size));
            break;
        case Shown::kCut:
            unit.size = 1;
            out = PutEscaped(out, text.substr(at, 1));
            break;
    }
    at += unit.size;
    return out;
}

// Puts `text` from `at` on. With `hold`, stops before a character that the text ends within
// and leaves `at` there; otherwise `at` ends at the text's end.
char* PutUnits(char* out, std::string_view text, std::size_t& at, bool hold) noexcept {
    while (at < text.size()) {
        const Unit unit = UnitAt(text, at);
        if (unit.shown == Shown::kCut && hold) {
            break;
        }
        out = PutUnit(out, text, at, unit);
    }
    return out;
}

}  // namespace

std::string VisibleText(std::string_view text) {
    std::string visible(VisibleTextRoom(text.size()), '\0');
    visible.resize(static_cast<std::size_t>(PutVisibleText(visible.data(), text) - visible.data()));
    return visible;
}

char* PutVisibleText(char* out, std::string_view text) noexcept {
    std::size_t at = 0;
    return PutUnits(out, text, at, false);
}

std::string VisibleName(std::string_view name) {
    std::string visible;
    visible.reserve(name.size());
    char unit_bytes[VisibleTextRoom(4)];
    for (std::size_t at = 0; at < name.size();) {
        const Unit unit = UnitAt(name, at);
        if (unit.shown == Shown::kBackslash) {
            visible.push_back('\\');
            ++at;
        } else {
            visible.append(unit_bytes, PutUnit(unit_bytes, name, at, unit));
        }
    }
    return visible;
}

char* VisibleTextPieces::Put(char* out, std::string_view piece) noexcept {
    std::size_t at = 0;  // in the joined bytes first, then in the piece
    if (held_size_ != 0) {
        // The held start and as much of the piece as a character may still need.
        char joined_bytes[2 * kMostHeld];
        const std::size_t taken = std::min(piece.size(), kMostHeld);
        std::memcpy(joined_bytes, held_, held_size_);
        std::memcpy(joined_bytes + held_size_, piece.data(), taken);
        const std::string_view joined(joined_bytes, held_size_ + taken);
        while (at < held_size_) {
            const Unit unit = UnitAt(joined, at);
            if (unit.shown == Shown::kCut) {
                // The piece was too short to end the character: all of it is held.
                held_size_ = joined.size() - at;
                std::memmove(held_, joined.data() + at, held_size_);
                return out;
            }
            out = PutUnit(out, joined, at, unit);
        }
        at -= held_size_;
        held_size_ = 0;
    }
    out = PutUnits(out, piece, at, true);
    held_size_ = piece.size() - at;
    std::memcpy(held_, piece.data() + at, held_size_);
    return out;
}

char* VisibleTextPieces::End(char* out) noexcept {
    out = PutEscaped(out, std::string_view(held_, held_size_));
    held_size_ = 0;
    return out;
}

}  // namespace kvor
