// What the window behaviour tests do to a form and read from it, the same on every backend: a
// small driver per backend (qt_driver.cpp, win32_driver.cpp) carries it out with the toolkit's
// own events or messages. Controls are named as in the form's definition; the driver is made
// for any form, not for one window of the program.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/colour.h"

namespace kvor::forms {
class TForm;
}

namespace kvor::behaviour {

enum class Key { kEnter, kKeypadEnter, kTab, kShiftTab, kEscape, kSpace };

class FormDriver {
  public:
    virtual ~FormDriver() = default;

    // Waits until the form's window is shown and, with `active`, active with its focus given.
    virtual void WaitUntilShown(bool active) = 0;

    // Gives `control` the focus, as a click would, without pressing it.
    virtual void Focus(std::string_view control) = 0;
    // Gives `control` the focus, selects its whole text and types `text` over it key by key
    // (Backspace for an empty `text`).
    virtual void Type(std::string_view control, std::string_view text) = 0;
    // Presses and releases `key` in the control that has the focus.
    virtual void Press(Key key) = 0;
    // Clicks `control` with the left mouse button.
    virtual void Click(std::string_view control) = 0;
    // Puts `text` on the clipboard and pastes it into `control` as Ctrl+V does.
    virtual void Paste(std::string_view control, std::string_view text) = 0;

    // The control's text as shown (an edit's text, a button's or label's caption).
    virtual std::string Text(std::string_view control) const = 0;
    // The selected part of an edit's text.
    virtual std::string SelectedText(std::string_view control) const = 0;
    // The colour drawn inside the control near its right edge, halfway down (an edit's
    // background, right of any text).
    virtual Rgb DrawnColour(std::string_view control) const = 0;
    virtual bool Visible(std::string_view control) const = 0;
    virtual bool ReadOnly(std::string_view control) const = 0;
    // The name of the control that has the keyboard focus, or "" when none of this form has.
    virtual std::string Focused() const = 0;
    // Whether the form's window is shown.
    virtual bool Shown() const = 0;
};

// The backend's driver of `form`, whose window must exist.
std::unique_ptr<FormDriver> DriveForm(forms::TForm& form);

}  // namespace kvor::behaviour
