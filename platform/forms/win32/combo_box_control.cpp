#include "platform/forms/win32/combo_box_control.h"

#include "platform/forms/combo_box.h"
#include "platform/forms/win32/controls.h"
#include "platform/forms/win32/form_window.h"
#include "platform/forms/win32/screen_dpi.h"
#include "platform/forms/win32/wide_text.h"

namespace kvor::forms::win32 {

std::string ItemText(HWND list, int index, bool unicode) {
    if (!unicode) {
        std::string text(
            static_cast<std::size_t>(SendMessageA(list, CB_GETLBTEXTLEN, index, 0)) + 1, '\0');
        text.resize(static_cast<std::size_t>(
            SendMessageA(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
        return text;
    }
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, index, 0)) + 1,
                      L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    return Narrow(text);
}

namespace {

bool Shows(HWND list, const std::vector<std::string>& items, bool unicode) {
    if (SendMessageW(list, CB_GETCOUNT, 0, 0) != static_cast<LRESULT>(items.size())) {
        return false;
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (ItemText(list, static_cast<int>(index), unicode) != items[index]) {
            return false;
        }
    }
    return true;
}

}  // namespace

int ListHeight(int dpi) {
    return Scaled(160, dpi);  // about ten items of the usual font
}

HWND MakeComboBox(FormWindow& window, ControlWindow& control) {
    control.list_height = ListHeight(window.Dpi());
    const HWND list = MakeControlWindow(window, control, L"COMBOBOX",
                                        WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, {});
    const auto& combo = static_cast<const TComboBox&>(*control.control);
    ShowItems(window, control, combo.Items(), combo.ItemIndex());
    return list;
}

void ShowItems(FormWindow& window, ControlWindow& control, const std::vector<std::string>& items,
               int item_index) {
    const HWND list = control.window;
    const bool unicode = window.Form().Definition().unicode;
    if (!Shows(list, items, unicode)) {
        SendMessageW(list, CB_RESETCONTENT, 0, 0);
        for (const std::string& item : items) {
            if (unicode) {
                SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
            } else {
                SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
            }
        }
    }
    if (SendMessageW(list, CB_GETCURSEL, 0, 0) != item_index) {
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(item_index), 0);
    }
}

}  // namespace kvor::forms::win32
