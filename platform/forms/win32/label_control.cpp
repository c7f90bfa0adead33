#include "platform/forms/win32/label_control.h"

#include "platform/forms/win32/controls.h"
#include "platform/forms/win32/form_window.h"
#include "platform/forms/win32/gdi_resources.h"
#include "platform/forms/win32/wide_text.h"

namespace kvor::forms::win32 {

HWND MakeLabel(FormWindow& window, ControlWindow& control) {
    const ControlDefinition& definition = control.control->Definition();
    if (!definition.transparent) {
        control.back_colour = definition.colour ? ToColorRef(*definition.colour) : window.Colour();
    }
    const DWORD alignment = definition.alignment == Alignment::kCentre  ? SS_CENTER
                            : definition.alignment == Alignment::kRight ? SS_RIGHT
                                                                        : SS_LEFT;
    const HWND label = MakeControlWindow(window, control, L"STATIC",
                                         (ShowsMnemonic(definition) ? 0 : SS_NOPREFIX) | alignment,
                                         0, Widen(definition.text));
    if (definition.auto_size) {
        window.FitLabelToText(control);
    }
    return label;
}

bool ShowsMnemonic(const ControlDefinition& label) {
    return !label.focus_control.empty();
}

void ShowLabel(FormWindow& window, ControlWindow& control, const std::string& caption) {
    SetControlText(control.window, caption, window.Form().Definition().unicode);
    if (control.control->Definition().auto_size) {
        window.FitLabelToText(control);
    }
}

}  // namespace kvor::forms::win32
