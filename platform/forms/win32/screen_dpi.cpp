#include "platform/forms/win32/screen_dpi.h"

#include "platform/forms/win32/handles.h"

namespace kvor::forms::win32 {

int ScreenDpi() {
    const ScreenDc screen;
    const int dpi = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    return dpi > 0 ? dpi : 96;
}

int WindowDpi(HWND window) {
    // Looked up, not linked: older Windows would refuse to start the program without it.
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto get_dpi_for_window =
        reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return get_dpi_for_window != nullptr ? static_cast<int>(get_dpi_for_window(window)) : 0;
}

}  // namespace kvor::forms::win32
