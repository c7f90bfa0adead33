// Push button.
//
// A backend makes the button and calls Click() when the user presses it: by mouse, by Space
// or Enter while it has the focus, and for the form's default button by Enter in a control
// that leaves Enter alone.
#pragma once

#include <functional>

#include "platform/forms/control.h"

namespace kvor::forms {

class TButton final : public TControl {
  public:
    static constexpr ControlKind kKind = ControlKind::kButton;
    static constexpr const char* kKindName = "TButton";

    using TControl::TControl;

    // Runs the button's OnClick handler, as a press of the button does; also when the button
    // is hidden. An exception from the handler goes to the application's default exception
    // handler, and Click returns.
    void Click();

    // Binds OnClick; the form does this when it binds its handlers.
    void SetOnClick(std::function<void()> on_click) { on_click_ = std::move(on_click); }

  private:
    std::function<void()> on_click_;
};

}  // namespace kvor::forms
