/*
 * Forwards an edit field's text and colour to its backend and keeps no copy, so SetBackend must
 * come before those calls, and runs a button's press handler if one is bound.
 */
#include "platform/forms/backend.h"
#include "platform/forms/button.h"
#include "platform/forms/edit.h"

namespace kvor::forms {

TEdit::TEdit(TForm& owner, const ControlDefinition& definition) : TControl(owner, definition) {}

TEdit::~TEdit() = default;

std::string TEdit::Text() const {
    return backend_->Text();
}

void TEdit::SetText(std::string_view text) {
    backend_->SetText(text);
}

Rgb TEdit::Color() const {
    return backend_->Color();
}

void TEdit::SetColor(Rgb colour) {
    backend_->SetColor(colour);
}

void TEdit::SetBackend(std::unique_ptr<EditBackend> backend) {
    backend_ = std::move(backend);
}

void TButton::Click() {
    if (on_click_) {
        on_click_();
    }
}

}  // namespace kvor::forms
