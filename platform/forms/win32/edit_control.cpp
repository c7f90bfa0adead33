#include "platform/forms/win32/edit_control.h"

#include "platform/forms/edit.h"
#include "platform/forms/win32/controls.h"
#include "platform/forms/win32/edit_backend.h"
#include "platform/forms/win32/form_window.h"
#include "platform/forms/win32/gdi_resources.h"
#include "platform/forms/win32/wide_text.h"

namespace kvor::forms::win32 {

HWND MakeEdit(FormWindow& window, ControlWindow& control) {
    const ControlDefinition& definition = control.control->Definition();
    control.back_colour =
        definition.colour ? ToColorRef(*definition.colour) : GetSysColor(COLOR_WINDOW);
    const HWND edit =
        MakeControlWindow(window, control, L"EDIT",
                          WS_TABSTOP | ES_AUTOHSCROLL | (definition.read_only ? ES_READONLY : 0),
                          WS_EX_CLIENTEDGE, Widen(definition.text));
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);  // no length limit
    static_cast<TEdit*>(control.control)->SetBackend(std::make_unique<EditField>(edit, control));
    return edit;
}

}  // namespace kvor::forms::win32
