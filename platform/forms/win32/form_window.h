// The window of a form, in plain Win32: a top-level window with a fixed dialog frame and the
// standard controls (EDIT, BUTTON, STATIC) as its children. It is the form's backend; its
// source also holds MakeFormBackend.
#pragma once

#include <memory>
#include <vector>

#include <windows.h>

#include <shellapi.h>

#include "platform/forms/backend.h"
#include "platform/forms/form.h"
#include "platform/forms/win32/controls.h"
#include "platform/forms/win32/form_background.h"
#include "platform/forms/win32/handles.h"

namespace kvor::forms::win32 {

// The window is made hidden at the definition's position and client size, scaled to the
// screen's DPI, owned by the application window (so that it has no task bar button of its
// own); when it is shown, it is moved inside the work area of its monitor where it lies
// partly outside (KeepInside). Moved to a screen of another DPI, it takes the rectangle that
// Windows suggests and scales its client size, every control's rectangle, every font and the
// pictures to the new DPI. Its window menu holds Move and Close only. The picture and the window
// colour are drawn as one background, which transparent labels show around their letters. Keys: Tab
// and Shift+Tab follow the definition's tab order and select an edit's whole text; Enter presses
// the focused button (once, however long it is held), or else the default button; Esc presses
// the cancel button (with none, it does nothing); Alt and a letter marked by "&" press that
// button or give the focus to the control that such a label names. A window whose definition
// accepts files passes those dropped on it to the form. Closing hides the window and tells
// the form.
class FormWindow final : public FormBackend {
  public:
    // Throws DefinitionError for a resource that is missing or a picture that doesn't decode,
    // and Win32Error when Windows can't make a window.
    explicit FormWindow(TForm& form);
    ~FormWindow() override;

    void Show() override;
    void Close() override;
    bool Visible() const override;

    HWND Handle() const { return window_.get(); }
    TForm& Form() const { return form_; }
    int Dpi() const { return dpi_; }
    // The form's font, colour and text colour, which a control has unless it defines its own.
    HFONT Font() const { return font_.get(); }
    COLORREF Colour() const { return colour_; }
    COLORREF TextColour() const { return text_colour_; }

    // For the controls (controls.h): the button that Enter presses; a control's keys through
    // ControlProcedure first; an autosized label sized to its text at its font, its left and
    // top edges kept.
    void SetDefaultButton(ControlWindow* button) { default_button_ = button; }
    void SetCancelButton(ControlWindow* button) { cancel_button_ = button; }
    void TakeKeys(ControlWindow& control);
    void FitLabelToText(ControlWindow& control);
    // Moves the focus on from `control` when it has it, before it is hidden or disabled.
    void MoveFocusOn(const ControlWindow& control);
    // The control whose child window is `window`, or nullptr.
    ControlWindow* FindControl(HWND window);

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK ControlProcedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam);
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // A key that the form decides about, whichever control has the focus; true when taken.
    // `flags` is the key message's LPARAM.
    bool HandleControlKey(ControlWindow& control, UINT message, WPARAM key, LPARAM flags);

    // The window and its message dispatch (form_window.cpp).
    void MakeWindow();
    HBRUSH ControlColours(HWND child, HDC dc);
    void FollowClientSize();
    void TakeDroppedFiles(HDROP drop);
    // Moves the window inside its monitor's work area where it lies partly outside.
    void KeepOnScreen();

    // The control windows (controls.cpp).
    void MakeControls();

    // Keys and focus (form_keys.cpp).
    bool CanTakeFocus(std::size_t index) const;
    void MoveFocus(bool backwards);
    void FocusFirst();
    void PressDefaultButton();
    void PressCancelButton();
    // Presses the button or focuses the control named by the label whose mnemonic is
    // `character`; false when none has it.
    bool PressMnemonic(wchar_t character);

    // Scales the form to `dpi`; `suggested` is the window rectangle Windows gives for it
    // (form_dpi.cpp).
    void ChangeDpi(int dpi, const RECT& suggested);

    TForm& form_;
    int dpi_;
    UniqueFont font_;
    COLORREF colour_;
    COLORREF text_colour_;
    FormBackground background_;                             // the window colour and the pictures
    std::vector<std::unique_ptr<ControlWindow>> controls_;  // the definition's order
    std::vector<std::size_t> tab_order_;                    // controls that take the focus
    ControlWindow* default_button_ = nullptr;
    ControlWindow* cancel_button_ = nullptr;
    HWND focus_ = nullptr;  // the focused control, given back when the window is activated
    UniqueWindow window_;   // last: destroyed first, before the fonts and brushes it uses
};

}  // namespace kvor::forms::win32
