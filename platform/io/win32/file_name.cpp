#include "platform/io/win32/file_name.h"

#include <windows.h>

#include "platform/io/unicode_text.h"

namespace kvor {
namespace {

// Full paths up to this long open without the "\\?\" form: MAX_PATH less the room that
// Windows keeps for a folder's 8.3 file name, the stricter of its two limits.
constexpr std::size_t kShortPathLimit = MAX_PATH - 12;

// The full path of `name`, as GetFullPathNameW makes it, which has no length limit: it turns
// "/" into "\", drops "." and "..", puts the current folder in front, and gives a device's
// name as "\\.\NAME", by the rules of the running Windows. Empty when it fails.
std::wstring FullPath(const std::wstring& name) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return {};
        }
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);  // the size needed, with the terminating null
    }
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() &&
           ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

WindowsFileName ToWindowsFileName(std::string_view file_name) {
    const std::u16string utf16 = Utf8ToUtf16(file_name);
    WindowsFileName name{std::wstring(utf16.begin(), utf16.end())};
    if (name.for_opening.starts_with(L"\\\\?\\") || name.for_opening.starts_with(L"\\\\.\\")) {
        return name;  // Windows takes these forms as they are
    }
    const std::wstring full = FullPath(name.for_opening);
    if (full.starts_with(L"\\\\.\\")) {
        name.device = true;
        name.null_device = SameIgnoringCase(std::wstring_view(full).substr(4), L"NUL");
    } else if (full.size() >= kShortPathLimit) {
        name.for_opening =
            full.starts_with(L"\\\\") ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
    }
    return name;
}

}  // namespace kvor
