#include "platform/forms/win32/application_title.h"

#include <windows.h>

namespace kvor::forms::win32 {

std::string ApplicationTitle(std::string_view executable_path) {
    std::string_view name = executable_path;
    if (const auto slash = name.find_last_of("\\/:"); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    name = name.substr(0, name.find('.'));
    std::string title(name);
    if (title.size() > 1) {
        // The code page's own rule, so that letters such as "Č" in a cp1250 name lower too.
        CharLowerBuffA(title.data() + 1, static_cast<DWORD>(title.size() - 1));
    }
    return title;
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
