#include "platform/forms/win32/test_access.h"

#include "platform/forms/backend_access.h"

namespace kvor::forms::win32 {

FormWindow& WindowOf(const TForm& form) {
    return static_cast<FormWindow&>(BackendAccess::Of(form));
}

HWND HandleOf(const TForm& form) {
    return WindowOf(form).Handle();
}

HWND HandleOf(const TControl& control) {
    HWND found = nullptr;
    struct Search {
        FormWindow* window;
        const TControl* control;
        HWND* found;
    } search{&WindowOf(control.Owner()), &control, &found};
    EnumChildWindows(
        search.window->Handle(),
        [](HWND child, LPARAM data) -> BOOL {
            auto& wanted = *reinterpret_cast<Search*>(data);
            const ControlWindow* made = wanted.window->FindControl(child);
            if (made != nullptr && made->control == wanted.control) {
                *wanted.found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return found;
}

}  // namespace kvor::forms::win32
