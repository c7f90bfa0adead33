#include "platform/forms/win32/win32_error.h"

#include <cstdio>

namespace kvor::forms::win32 {
namespace {

std::string Describe(std::string_view what, HRESULT code) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
    std::string text(what);
    text += ": ";
    if (std::string system = SystemMessage(code); !system.empty()) {
        text += system;
        text += " (";
        text += hex;
        text += ')';
    } else {
        text += "error ";
        text += hex;
    }
    return text;
}

}  // namespace

Win32Error::Win32Error(std::string_view what, HRESULT code)
    : std::runtime_error(Describe(what, code)), code_(code) {}

std::string SystemMessage(HRESULT code) {
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text(buffer != nullptr ? buffer : "", length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

void ThrowLastError(std::string_view what) {
    throw Win32Error(what, HRESULT_FROM_WIN32(GetLastError()));
}

}  // namespace kvor::forms::win32
