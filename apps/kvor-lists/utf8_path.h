// The window's texts are UTF-8 on every system; std::filesystem takes them only as char8_t.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kvor::lists_window {

inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

}  // namespace kvor::lists_window
