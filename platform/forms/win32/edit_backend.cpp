#include "platform/forms/win32/edit_backend.h"

#include "platform/forms/form.h"
#include "platform/forms/win32/controls.h"
#include "platform/forms/win32/gdi_resources.h"
#include "platform/forms/win32/wide_text.h"

namespace kvor::forms::win32 {
namespace {

bool Unicode(const ControlWindow& control) {
    return control.control->Owner().Definition().unicode;
}

}  // namespace

std::string EditField::Text() const {
    return ControlText(window_, Unicode(control_));
}

void EditField::SetText(std::string_view text) {
    SetControlText(window_, text, Unicode(control_));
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
