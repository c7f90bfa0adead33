#include "platform/forms/win32/test_access.h"

#include "platform/forms/backend_access.h"

namespace kvor::forms::win32 {
namespace {

struct Search {
    FormWindow* window;
    const TControl* control;
    HWND found = nullptr;
};

// A named CALLBACK, not a lambda: 32-bit Windows calls it as stdcall.
BOOL CALLBACK MatchChild(HWND child, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    const ControlWindow* made = search.window->FindControl(child);
    if (made != nullptr && made->control == search.control) {
        search.found = child;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

FormWindow& WindowOf(const TForm& form) {
    return static_cast<FormWindow&>(BackendAccess::Of(form));
}

HWND HandleOf(const TForm& form) {
    return WindowOf(form).Handle();
}

HWND HandleOf(const TControl& control) {
    Search search{&WindowOf(control.Owner()), &control};
    EnumChildWindows(search.window->Handle(), MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring AccessibleNameOf(const TControl& control) {
    const ControlWindow* made = WindowOf(control.Owner()).FindControl(HandleOf(control));
    return made != nullptr ? made->accessible_name : std::wstring();
}

}  // namespace kvor::forms::win32
