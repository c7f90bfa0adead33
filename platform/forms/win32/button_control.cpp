#include "platform/forms/win32/button_control.h"

#include "platform/forms/win32/controls.h"
#include "platform/forms/win32/form_window.h"
#include "platform/forms/win32/wide_text.h"

namespace kvor::forms::win32 {

HWND MakeButton(FormWindow& window, ControlWindow& control) {
    const ControlDefinition& definition = control.control->Definition();
    const HWND button =
        MakeControlWindow(window, control, L"BUTTON",
                          WS_TABSTOP | (definition.is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                          0, Widen(definition.text));
    if (definition.is_default) {
        window.SetDefaultButton(&control);
    }
    if (definition.is_cancel) {
        window.SetCancelButton(&control);
    }
    return button;
}

}  // namespace kvor::forms::win32
