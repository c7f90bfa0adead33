// Errors of Windows calls, worded by Windows itself.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <windows.h>

namespace kvor::forms::win32 {

// A Windows call that failed; what() holds what was being done and the system's own text for
// the code, such as "CreateWindowEx (BConfirm): Invalid window handle. (0x80070578)".
class Win32Error : public std::runtime_error {
  public:
    Win32Error(std::string_view what, HRESULT code);

    HRESULT Code() const { return code_; }

  private:
    HRESULT code_;
};

// Returns Windows' text for `code` (FormatMessage, without the trailing line end), or an empty
// text when Windows has none.
std::string SystemMessage(HRESULT code);

// Throws Win32Error for `what` with GetLastError()'s code.
[[noreturn]] void ThrowLastError(std::string_view what);

// Throws Win32Error for `what` when `result` is a failure code.
inline void ThrowIfFailed(HRESULT result, std::string_view what) {
    if (FAILED(result)) {
        throw Win32Error(what, result);
    }
}

}  // namespace kvor::forms::win32
