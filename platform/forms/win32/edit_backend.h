// The Win32 side of a TEdit: an EDIT control whose text passes as 8-bit ANSI text, or as UTF-8
// in a "unicode" window.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

#include "platform/forms/backend.h"

namespace kvor::forms::win32 {

struct ControlWindow;

class EditField final : public EditBackend {
  public:
    // `control` is the form's record of the edit, which outlives this field.
    EditField(HWND window, ControlWindow& control) : window_(window), control_(control) {}

    std::string Text() const override;
    void SetText(std::string_view text) override;
    Rgb Color() const override;
    // Also for a read-only edit, which Windows colours through WM_CTLCOLORSTATIC.
    void SetColor(Rgb colour) override;

  private:
    HWND window_;
    ControlWindow& control_;
};

}  // namespace kvor::forms::win32
