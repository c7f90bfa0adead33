#include "platform/forms/win32/memo_control.h"

#include "platform/forms/control_resources.h"
#include "platform/forms/win32/controls.h"
#include "platform/forms/win32/form_window.h"
#include "platform/forms/win32/gdi_resources.h"
#include "platform/forms/win32/wide_text.h"

namespace kvor::forms::win32 {

std::string EditLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (at > 0) {
            joined += "\r\n";
        }
        joined += lines[at];
    }
    return joined;
}

HWND MakeMemo(FormWindow& window, ControlWindow& control) {
    const ControlDefinition& definition = control.control->Definition();
    control.back_colour =
        definition.colour ? ToColorRef(*definition.colour) : GetSysColor(COLOR_WINDOW);
    const DWORD style = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                        (definition.read_only ? ES_READONLY : 0) |
                        (definition.vertical_scroll_bar ? WS_VSCROLL : 0) |
                        (definition.horizontal_scroll_bar ? WS_HSCROLL : 0) |
                        (definition.word_wrap ? 0 : ES_AUTOHSCROLL);
    // Made empty: its lines are 8-bit text, set below.
    const HWND memo = MakeControlWindow(window, control, L"EDIT", style, WS_EX_CLIENTEDGE, {});
    SendMessageW(memo, EM_SETLIMITTEXT, 0, 0);
    if (!definition.lines.empty()) {
        ShowLines(window, control, MemoLines(window.Form().Definition(), definition));
    }
    return memo;
}

void ShowLines(FormWindow& window, ControlWindow& control, const std::vector<std::string>& lines) {
    // The new text shows from its top, as a new text in an EDIT always does.
    SetControlText(control.window, EditLines(lines), window.Form().Definition().unicode);
}

}  // namespace kvor::forms::win32
