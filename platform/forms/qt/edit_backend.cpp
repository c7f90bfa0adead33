#include "platform/forms/qt/edit_backend.h"

#include "platform/forms/qt/ansi_text.h"
#include "platform/forms/qt/fonts_and_colours.h"

namespace kvor::forms::qt {

std::string EditField::Text() const {
    return ToWindowText(edit_->text(), unicode_);
}

void EditField::SetText(std::string_view text) {
    edit_->setText(FromWindowText(text, unicode_));
}

Rgb EditField::Color() const {
    const QColor colour = edit_->palette().color(QPalette::Base);
    return Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue())};
}

void EditField::SetColor(Rgb colour) {
    QPalette colours = edit_->palette();
    colours.setColor(QPalette::Base, ToQColor(colour));
    edit_->setPalette(colours);
}

}  // namespace kvor::forms::qt
