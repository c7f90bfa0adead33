#include "platform/forms/win32/window_class.h"

#include "platform/forms/win32/win32_error.h"

namespace kvor::forms::win32 {

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &window_class)) {
        return;
    }
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    window_class.lpszClassName = name;
    if (RegisterClassExW(&window_class) == 0) {
        ThrowLastError("RegisterClass");
    }
}

}  // namespace kvor::forms::win32
