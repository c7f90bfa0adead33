// Makes the controls of a window from their definitions.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/forms/form_definition.h"

namespace kvor::forms {

// Makes the control that `control` defines, as a child of `form`, with its name, geometry,
// font, colours, texts, accessible name and visibility; resources (pictures, texts) are read now.
// Throws DefinitionError, naming `definition_path` and the control, for a resource that doesn't
// open or a picture that doesn't decode.
QWidget* MakeControl(const ControlDefinition& control, const QString& definition_path,
                     QWidget* form);

// Sets the font that `font` defines on `widget`, and its colour (if given) in `colour_role`.
void ApplyFont(QWidget* widget, const FontDefinition& font, QPalette::ColorRole colour_role);

}  // namespace kvor::forms
