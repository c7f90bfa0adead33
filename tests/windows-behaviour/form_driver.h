// What the window behaviour tests do to a form and read from it, the same on every backend: a
// small driver per backend (qt_driver.cpp, win32_driver.cpp) carries it out with the toolkit's
// own events or messages. Controls are named as in the form's definition; the driver is made
// for any form, not for one window of the program.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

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
    // Presses Alt and the letter `letter` (a to z), as a mnemonic is pressed, in the control that
    // has the focus.
    virtual void PressMnemonic(char letter) = 0;
    // Clicks `control` with the left mouse button.
    virtual void Click(std::string_view control) = 0;
    // Puts `text` on the clipboard and pastes it into `control` as Ctrl+V does.
    virtual void Paste(std::string_view control, std::string_view text) = 0;
    // Chooses the item at `index` of the drop-down list `control` as the user does (it opens
    // the list and picks the item), so that OnChange runs.
    virtual void ChooseAt(std::string_view control, int index) = 0;
    // The same for the first item whose text is `item`.
    void Choose(std::string_view control, std::string_view item) {
        const std::vector<std::string> items = Items(control);
        const auto found = std::find(items.begin(), items.end(), item);
        ASSERT_NE(found, items.end()) << std::string(item) << " is not in " << std::string(control);
        ChooseAt(control, static_cast<int>(found - items.begin()));
    }
    // Drops files (UTF-8 paths) on the form's window as the system's file manager does.
    virtual void DropFiles(const std::vector<std::string>& paths) = 0;
    // Lets the window's thread handle its events until `done` holds or `timeout` passes;
    // returns whether `done` holds. For work that runs off the window's thread.
    virtual bool WaitUntil(const std::function<bool()>& done,
                           std::chrono::milliseconds timeout) = 0;

    // The control's text as shown (an edit's text, a button's or label's caption, a
    // drop-down list's chosen item, a memo's lines each ended by "\n"), as UTF-8 in a
    // "unicode" window.
    virtual std::string Text(std::string_view control) const = 0;
    // The selected part of an edit's text.
    virtual std::string SelectedText(std::string_view control) const = 0;
    // The colour drawn inside the control near its right edge, halfway down (an edit's
    // background, right of any text).
    virtual Rgb DrawnColour(std::string_view control) const = 0;
    // The colour drawn at `point` (in the control's pixels at 96 dpi, scaled with the window).
    virtual Rgb DrawnColourAt(std::string_view control, int left, int top) const = 0;
    virtual bool Visible(std::string_view control) const = 0;
    virtual bool Enabled(std::string_view control) const = 0;
    // A drop-down list's items.
    virtual std::vector<std::string> Items(std::string_view control) const = 0;
    // A progress bar's position.
    virtual int Position(std::string_view control) const = 0;
    // What a screen reader calls the control.
    virtual std::string AccessibleName(std::string_view control) const = 0;
    virtual bool ReadOnly(std::string_view control) const = 0;
    // The name of the control that has the keyboard focus, or "" when none of this form has.
    virtual std::string Focused() const = 0;
    // Whether the form's window is shown.
    virtual bool Shown() const = 0;
};

// The backend's driver of `form`, whose window must exist.
std::unique_ptr<FormDriver> DriveForm(forms::TForm& form);

}  // namespace kvor::behaviour
