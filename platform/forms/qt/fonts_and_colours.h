// The colours and fonts of the window definitions in Qt terms.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "platform/colour.h"
#include "platform/forms/form_definition.h"

namespace kvor::forms::qt {

QColor ToQColor(Rgb colour);

// Returns the colour itself, or the palette's colour for a system colour.
QColor Resolve(const Colour& colour, const QPalette& palette);

// Sets `colour` in `role` of the widget's palette.
void SetColour(QWidget* widget, QPalette::ColorRole role, const Colour& colour);

// Sets the font that `font` defines on `widget`, and its colour (if given) in `colour_role`.
void ApplyFont(QWidget* widget, const FontDefinition& font, QPalette::ColorRole colour_role);

}  // namespace kvor::forms::qt
