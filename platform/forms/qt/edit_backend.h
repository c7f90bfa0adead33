// The Qt side of a TEdit: an EditWidget whose text passes as 8-bit text.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/backend.h"
#include "platform/forms/qt/edit_control.h"

namespace kvor::forms::qt {

// The field of a TEdit: 8-bit texts, the background colour in the palette's base role.
class EditField final : public EditBackend {
  public:
    explicit EditField(EditWidget* edit) : edit_(edit) {}

    std::string Text() const override;
    void SetText(std::string_view text) override;
    Rgb Color() const override;
    void SetColor(Rgb colour) override;

  private:
    EditWidget* edit_;  // owned by the form's window as its Qt parent
};

}  // namespace kvor::forms::qt
