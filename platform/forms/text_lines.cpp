#include "platform/forms/text_lines.h"

namespace kvor::forms {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const char byte = text[at];
        if (byte == '\r' || byte == '\n') {
            lines.emplace_back(text.substr(start, at - start));
            at += byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
            start = at;
        } else {
            ++at;
        }
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

}  // namespace kvor::forms
