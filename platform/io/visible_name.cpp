#include "platform/io/visible_name.h"

#include <optional>

#include "platform/io/unicode_text.h"

namespace kvor {
namespace {

bool IsPrintable(char32_t code) noexcept {
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
        return false;
    }
    if (code >= 0xD800 && code <= 0xDFFF) {
        return false;  // a lone surrogate, as Windows names may hold
    }
    // Marks that turn the text's direction, and line and paragraph separators: they would make
    // the name, or the rest of the message, read otherwise than it is.
    return !(code == 0x061C || code == 0x200E || code == 0x200F ||
             (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069));
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += "\\x";
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0xF]);
    }
}

}  // namespace

std::string VisibleName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t start = at;
        const std::optional<char32_t> code = DecodeUtf8(name, at);
        const std::string_view bytes = name.substr(start, at - start);
        if (code && IsPrintable(*code)) {
            out += bytes;
        } else {
            AppendEscaped(out, bytes);
        }
    }
    return out;
}

}  // namespace kvor
