#include "platform/system_error_text.h"

#include <windows.h>

#include <memory>

namespace kvor {
namespace {

struct LocalFreer {
    void operator()(char* text) const noexcept { ::LocalFree(text); }
};

}  // namespace

std::string SystemErrorText(int error_code) {
    char* buffer = nullptr;
    // Language 0: the user's language, as the system itself would tell them.
    const DWORD size = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error_code), 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    const std::unique_ptr<char, LocalFreer> owned(buffer);
    if (size == 0 || buffer == nullptr) {
        return "Unknown error";
    }
    std::string text(buffer, size);
    // Windows ends its texts with a full stop and a line end; the error message goes on after it.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' ||
                             text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

}  // namespace kvor
