// The widgets of a form's controls, made from their definitions.
#pragma once

namespace kvor::forms {
class TForm;
}

namespace kvor::forms::qt {

class FormWindow;

// Makes a widget for every control of `form` in `window`, in the definition's order, with the
// tab order and the first focus that the core gives. Throws DefinitionError for a resource
// that doesn't open or a picture that doesn't decode.
void MakeControls(FormWindow& window, const TForm& form);

}  // namespace kvor::forms::qt
