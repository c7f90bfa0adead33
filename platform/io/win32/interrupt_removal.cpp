#include <windows.h>

#include <cstring>
#include <mutex>

#include "platform/io/interrupt_removal.h"
#include "platform/io/win32/file_name.h"

namespace kvor::internal {
namespace {

// Runs on a thread of its own that Windows starts for the event.
BOOL WINAPI RemoveAndEnd(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
            RemoveHeldFiles();
            break;
        default:
            break;
    }
    return FALSE;  // the next handler, in the end the system's, which ends the program
}

}  // namespace

std::unique_ptr<NativeChar[]> NativeFileName(const std::string& file_name) {
    const std::wstring wide = ToWindowsFileName(file_name).for_opening;
    auto name = std::make_unique<wchar_t[]>(wide.size() + 1);
    std::memcpy(name.get(), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    return name;
}

void WatchInterrupts() {
    static std::once_flag once;
    std::call_once(once, [] { ::SetConsoleCtrlHandler(RemoveAndEnd, TRUE); });
}

void RemoveNow(const NativeChar* file_name) noexcept {
    ::DeleteFileW(file_name);
}

}  // namespace kvor::internal
