#include "platform/forms/qt/fonts_and_colours.h"

namespace kvor::forms::qt {

QColor ToQColor(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

QColor Resolve(const Colour& colour, const QPalette& palette) {
    if (const auto* rgb = std::get_if<Rgb>(&colour)) {
        return ToQColor(*rgb);
    }
    switch (std::get<SystemColour>(colour)) {
        case SystemColour::kButtonFace:
            return palette.color(QPalette::Active, QPalette::Button);
        case SystemColour::kWindow:
            return palette.color(QPalette::Active, QPalette::Base);
        case SystemColour::kWindowText:
            break;
    }
    return palette.color(QPalette::Active, QPalette::WindowText);
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const Colour& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, Resolve(colour, palette));
    widget->setPalette(palette);
}

void ApplyFont(QWidget* widget, const FontDefinition& font, QPalette::ColorRole colour_role) {
    QFont qfont(QString::fromStdString(font.family));
    // The height is the character height: the em size without the internal leading (what
    // Windows calls a negative font height). QFont's pixel size is that same em size, so the
    // line (ascent + descent) comes out a little taller than the height, as on Windows.
    qfont.setPixelSize(font.height);
    qfont.setBold(font.bold);
    widget->setFont(qfont);
    if (font.colour) {
        QPalette palette = widget->palette();
        palette.setColor(colour_role, Resolve(*font.colour, palette));
        widget->setPalette(palette);
    }
}

}  // namespace kvor::forms::qt
