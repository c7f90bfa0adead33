#include "platform/forms/win32/application_title.h"

#include <windows.h>

#include "platform/forms/application_title.h"

namespace kvor::forms::win32 {
namespace {

std::size_t FirstByte(std::string_view) {
    return 1;
}

// The code page's own rule, so that letters such as "Č" in a cp1250 name lower too.
std::string LowerCase(std::string_view text) {
    std::string lowered(text);
    if (!lowered.empty()) {
        CharLowerBuffA(lowered.data(), static_cast<DWORD>(lowered.size()));
    }
    return lowered;
}

constexpr TitleText kAnsiText{FirstByte, LowerCase};

}  // namespace

std::string ApplicationTitle(std::string_view executable_path) {
    return forms::ApplicationTitle(executable_path, kAnsiText);
}

std::string ExecutablePath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);  // cut short: try a larger buffer
    }
}

}  // namespace kvor::forms::win32
