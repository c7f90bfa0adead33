/*
 * Holds a control's shown and enabled state and passes changes on to its view, which may not be
 * there yet: until SetView, changes are only stored and SetFocus does nothing.
 */
#include "platform/forms/control.h"

#include "platform/forms/backend.h"

namespace kvor::forms {

TControl::TControl(TForm& owner, const ControlDefinition& definition)
    : TObject(definition.name),
      owner_(owner),
      definition_(definition),
      visible_(definition.visible),
      enabled_(definition.enabled) {}

// Defined here because deleting view_ needs the complete ControlView from backend.h.
TControl::~TControl() = default;

void TControl::SetVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        Changed();
    }
}

void TControl::SetEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        Changed();
    }
}

void TControl::SetFocus() {
    if (view_ && TakesFocus(Kind()) && visible_ && enabled_) {
        view_->Focus();
    }
}

void TControl::SetView(std::unique_ptr<ControlView> view) {
    view_ = std::move(view);
}

void TControl::Changed() {
    if (view_) {
        view_->Update();
    }
}

}  // namespace kvor::forms
