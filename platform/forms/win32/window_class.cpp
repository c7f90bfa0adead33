#include "platform/forms/win32/window_class.h"

#include "platform/forms/win32/win32_error.h"

namespace kvor::forms::win32 {
namespace {

// The executable's icon resource (packaging/windows/version.rc.in), in the size of
// `metric`'s width. Shared: Windows keeps one copy per size and frees it with the program.
HICON ProgramIcon(int metric) {
    const int size = GetSystemMetrics(metric);
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                         size, size, LR_SHARED));
}

}  // namespace

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &window_class)) {
        return;
    }
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    window_class.hIcon = ProgramIcon(SM_CXICON);
    window_class.hIconSm = ProgramIcon(SM_CXSMICON);
    window_class.lpszClassName = name;
    if (RegisterClassExW(&window_class) == 0) {
        ThrowLastError("RegisterClass");
    }
}

void ShowProgramIcon(HWND window) {
    if (const HICON large_icon = ProgramIcon(SM_CXICON)) {
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large_icon));
    }
    if (const HICON small_icon = ProgramIcon(SM_CXSMICON)) {
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
    }
}

}  // namespace kvor::forms::win32
