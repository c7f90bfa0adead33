// The base of the controls of a form.
//
// A backend finds each control through TForm::Controls(), makes its widget or window from the
// control's definition, and gives the control a ControlView (backend.h) with SetView, which it
// tells whenever the program changes what the control shows (shown, enabled, texts, items,
// position, drawing); the view then reads the control's state back from it.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/form_definition.h"
#include "platform/forms/object.h"

namespace kvor::forms {

class TForm;
class ControlView;

// A control of a form, made from the definition of the same name; the form owns it.
class TControl : public TObject {
  public:
    // Made by the form, for each control of its definition.
    TControl(TForm& owner, const ControlDefinition& definition);
    ~TControl() override;

    ControlKind Kind() const { return definition_.kind; }
    TForm& Owner() const { return owner_; }
    const ControlDefinition& Definition() const { return definition_; }

    // Shown and enabled start as the definition says. A hidden or disabled control takes
    // neither the focus nor the mouse.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Gives the control the keyboard focus, as the program moves it on for the user, where the
    // control takes the focus (TakesFocus) and is shown and enabled; otherwise does nothing.
    void SetFocus();

    void SetView(std::unique_ptr<ControlView> view);

  protected:
    // Tells the view, if there is one yet, that what the control shows has changed.
    void Changed();

  private:
    TForm& owner_;
    const ControlDefinition& definition_;  // held by the owner, which outlives its controls
    bool visible_;
    bool enabled_;
    std::unique_ptr<ControlView> view_;
};

}  // namespace kvor::forms
