#include "platform/forms/win32/window_menu.h"

namespace kvor::forms::win32 {

void KeepMoveAndClose(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    bool last_was_separator = true;  // no separator at the top
    for (int at = 0; at < GetMenuItemCount(menu);) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID;
        if (!GetMenuItemInfoW(menu, at, TRUE, &item)) {
            // Unreadable: left in place rather than taken for some other command.
            last_was_separator = false;
            ++at;
            continue;
        }
        const bool separator = (item.fType & MFT_SEPARATOR) != 0;
        const bool keep =
            separator ? !last_was_separator : item.wID == SC_MOVE || item.wID == SC_CLOSE;
        // An item that won't go is stepped over, so that the loop always ends.
        if (keep || !DeleteMenu(menu, at, MF_BYPOSITION)) {
            last_was_separator = keep ? separator : last_was_separator;
            ++at;
        }
    }
    const int count = GetMenuItemCount(menu);
    if (count > 0 && last_was_separator) {
        DeleteMenu(menu, count - 1, MF_BYPOSITION);  // none at the bottom
    }
}

}  // namespace kvor::forms::win32
