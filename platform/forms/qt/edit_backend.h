// The Qt side of a TEdit: an EditWidget whose text passes as the window's texts do.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/backend.h"
#include "platform/forms/qt/edit_control.h"

namespace kvor::forms::qt {

// The field of a TEdit: 8-bit texts (UTF-8 in a "unicode" window), the background colour in
// the palette's base role.
class EditField final : public EditBackend {
  public:
    EditField(EditWidget* edit, bool unicode) : edit_(edit), unicode_(unicode) {}

    std::string Text() const override;
    void SetText(std::string_view text) override;
    Rgb Color() const override;
    void SetColor(Rgb colour) override;

  private:
    EditWidget* edit_;  // owned by the form's window as its Qt parent
    bool unicode_;
};

}  // namespace kvor::forms::qt
