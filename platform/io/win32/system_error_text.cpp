#include "platform/io/system_error_text.h"

#include <windows.h>

#include <memory>

#include "platform/io/unicode_text.h"
#include "platform/io/win32/local_memory.h"

namespace kvor {

std::string SystemErrorText(int error_code) {
    wchar_t* buffer = nullptr;
    // Language 0: the user's language, as the system itself would tell them. In UTF-16, so that
    // every letter of it survives whatever the ANSI code page.
    const DWORD size = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error_code), 0, reinterpret_cast<wchar_t*>(&buffer), 0,
        nullptr);
    const std::unique_ptr<wchar_t, LocalFreer> owned(buffer);
    if (size == 0 || buffer == nullptr) {
        return "Unknown error";
    }
    std::string text =
        Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(buffer), size));
    // Windows ends its texts with a full stop and a line end; the error message goes on after it.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' ||
                             text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

}  // namespace kvor
