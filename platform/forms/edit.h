// Single-line edit field.
//
// A backend makes the field's window or widget and gives it an EditBackend (backend.h) with
// SetBackend, which carries the calls below: texts pass as 8-bit text, one byte per
// character; there is no length limit; Tab or Shift+Tab into the field selects its whole
// text; Enter in it presses the form's default button.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/colour.h"
#include "platform/forms/control.h"

namespace kvor::forms {

class EditBackend;

class TEdit final : public TControl {
  public:
    static constexpr ControlKind kKind = ControlKind::kEdit;
    static constexpr const char* kKindName = "TEdit";

    TEdit(TForm& owner, const ControlDefinition& definition);
    ~TEdit() override;

    std::string Text() const;
    void SetText(std::string_view text);

    // The background colour; it can be set also when the field is read-only.
    Rgb Color() const;
    void SetColor(Rgb colour);

    void SetBackend(std::unique_ptr<EditBackend> backend);

  private:
    std::unique_ptr<EditBackend> backend_;
};

}  // namespace kvor::forms
