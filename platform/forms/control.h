// The base of the controls of a form.
//
// A backend needs nothing here: it finds each control through TForm::Controls().
#pragma once

#include <string>

#include "platform/forms/form_definition.h"
#include "platform/forms/object.h"

namespace kvor::forms {

class TForm;

// A control of a form, made from the definition of the same name; the form owns it.
class TControl : public TObject {
  public:
    // Made by the form, for each control of its definition.
    TControl(TForm& owner, const ControlDefinition& definition)
        : TObject(definition.name), owner_(owner), definition_(definition) {}

    ControlKind Kind() const { return definition_.kind; }
    TForm& Owner() const { return owner_; }
    const ControlDefinition& Definition() const { return definition_; }

  private:
    TForm& owner_;
    const ControlDefinition& definition_;  // held by the owner, which outlives its controls
};

}  // namespace kvor::forms
