#include "platform/forms/win32/progress_bar_control.h"

#include <commctrl.h>

#include "platform/forms/progress_bar.h"
#include "platform/forms/win32/controls.h"
#include "platform/forms/win32/form_window.h"
#include "platform/forms/win32/win32_error.h"

namespace kvor::forms::win32 {

HWND MakeProgressBar(FormWindow& window, ControlWindow& control) {
    // The progress bar's class is registered by the common controls on request, once.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_PROGRESS_CLASS};
        return InitCommonControlsEx(&classes) != FALSE;
    }();
    if (!registered) {
        ThrowLastError("InitCommonControlsEx");
    }
    const auto& bar = static_cast<const TProgressBar&>(*control.control);
    const HWND made = MakeControlWindow(window, control, PROGRESS_CLASSW, PBS_SMOOTH, 0, {});
    SendMessageW(made, PBM_SETRANGE32, 0, bar.Max());
    ShowPosition(control, bar.Position());
    return made;
}

void ShowPosition(ControlWindow& control, int position) {
    SendMessageW(control.window, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

}  // namespace kvor::forms::win32
