// The Win32 side of a TComboBox: a standard drop-down list (COMBOBOX with CBS_DROPDOWNLIST);
// and MakeComboBox.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace kvor::forms::win32 {

class FormWindow;
struct ControlWindow;

// Makes the COMBOBOX window of `control` in `window` with its items and chosen item; a
// choice of the user reaches TComboBox::UserChose through the form's WM_COMMAND
// (CBN_SELCHANGE).
HWND MakeComboBox(FormWindow& window, ControlWindow& control);

// Shows `items` (UTF-8 in a "unicode" window, else 8-bit) with `item_index` chosen (-1: none).
// The list is filled again only when its items differ, so that a choice being made in it is
// left alone.
void ShowItems(FormWindow& window, ControlWindow& control, const std::vector<std::string>& items,
               int item_index);

// The text of the list's item `index`: UTF-8 when `unicode`, else 8-bit.
std::string ItemText(HWND list, int index, bool unicode);

// The height of the open list below the field, at `dpi`.
int ListHeight(int dpi);

}  // namespace kvor::forms::win32
