/*
 * Narrows one view of the path down to the bare file name, copying text only for the result, and
 * leaves character size and lower-casing to the functions in the caller's TitleText.
 */
#include "platform/forms/application_title.h"

#include <algorithm>

namespace kvor::forms {
namespace {

#ifdef _WIN32
constexpr std::string_view kFolderEnds = "\\/:";
#else
constexpr std::string_view kFolderEnds = "/";
#endif

}  // namespace

std::string ApplicationTitle(std::string_view executable_path, const TitleText& text) {
    std::string_view name = executable_path;
    if (const auto end = name.find_last_of(kFolderEnds); end != std::string_view::npos) {
        name.remove_prefix(end + 1);
    }
    name = name.substr(0, name.find('.'));
    if (name.empty()) {
        return {};
    }
    // The clamp keeps the second substr from throwing when the size function reports more bytes
    // than the name has.
    const std::size_t first = std::min(text.first_character_size(name), name.size());
    return std::string(name.substr(0, first)) + text.lower_case(name.substr(first));
}

std::size_t FirstUtf8CharacterSize(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    // 0xC3 announces two bytes, so C3 A9 gives 2, while a lone C3 gives 1.
    std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A cut-off or broken sequence: only the lead byte counts as the character.
    for (std::size_t at = 1; at < size; ++at) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return size;
}

}  // namespace kvor::forms
