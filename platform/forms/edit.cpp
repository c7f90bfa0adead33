/*
 * Passes text and colour straight through to the field's backend without keeping a copy, so
 * SetBackend has to run before they are read or set.
 */
#include "platform/forms/edit.h"

#include "platform/forms/backend.h"

namespace kvor::forms {

TEdit::TEdit(TForm& owner, const ControlDefinition& definition) : TControl(owner, definition) {}

// Deleting backend_ needs the complete EditBackend, hence the include of backend.h.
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

}  // namespace kvor::forms
