// The widgets of a form's controls, made from their definitions.
#pragma once

class QWidget;

namespace kvor::forms {
class TControl;
class TForm;
}  // namespace kvor::forms

namespace kvor::forms::qt {

class FormWindow;

// Makes a widget for every control of `form` in `window`, in the definition's order, with the
// tab order and the first focus that the core gives. Throws DefinitionError for a resource
// that doesn't open or a picture that doesn't decode.
void MakeControls(FormWindow& window, const TForm& form);

// Makes the widget of `control` in `window` through its kind's Make<Kind> (a file each,
// `<kind>_control`), with what every kind shares: the name, the accessible name, the font, the
// geometry, the visibility and whether it takes the focus.
QWidget* MakeControl(FormWindow& window, TControl& control);

}  // namespace kvor::forms::qt
