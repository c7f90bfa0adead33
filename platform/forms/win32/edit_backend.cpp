#include "platform/forms/win32/edit_backend.h"

#include "platform/forms/win32/controls.h"
#include "platform/forms/win32/gdi_resources.h"

namespace kvor::forms::win32 {

std::string EditField::Text() const {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window_)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window_, text.data(), static_cast<int>(text.size()))));
    return text;
}

void EditField::SetText(std::string_view text) {
    SetWindowTextA(window_, std::string(text).c_str());
    if (control_.control->Definition().name_follows_text) {
        NameAfterText(control_);
    }
}

Rgb EditField::Color() const {
    return ToRgb(control_.back_colour.value_or(GetSysColor(COLOR_WINDOW)));
}

void EditField::SetColor(Rgb colour) {
    control_.back_colour = ToColorRef(colour);
    control_.back_brush = MakeSolidBrush(*control_.back_colour);
    InvalidateRect(window_, nullptr, TRUE);
}

}  // namespace kvor::forms::win32
