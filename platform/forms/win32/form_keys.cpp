/*
 * Takes the form's own keys before the focused control sees them. TakeKeys puts ControlProcedure
 * in front of a control's window procedure; from then on key presses and characters go to
 * HandleControlKey first, and what it doesn't take goes on to the original procedure. The moves of
 * the focus go through the tab order and CanTakeFocus, so a hidden or disabled control is passed
 * over. Buttons are pressed through their own Click, the same call that a mouse click ends in.
 */
#include "platform/forms/win32/form_window.h"

#include <cstdint>
#include <string>

#include "platform/forms/button.h"
#include "platform/forms/exception_handler.h"
#include "platform/forms/focus_order.h"
#include "platform/forms/win32/label_control.h"

namespace kvor::forms::win32 {
namespace {

// Where a control window keeps its form, for the keys that the form decides about.
constexpr wchar_t kFormProperty[] = L"KvorForm";

// GetKeyState gives the state as of the key message being handled, not of the keyboard at this
// moment, so a quickly typed Shift+Tab is still read with its Shift.
bool KeyDown(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// A WM_KEYDOWN of a key held down: its previous state (bit 30) is down.
bool KeyRepeated(LPARAM flags) {
    return (flags & 0x40000000) != 0;
}

wchar_t Upper(wchar_t character) {
    // CharUpperW takes a single character in place of a string when the upper bits of the pointer
    // are zero, and returns it the same way. A 16-bit character always fits, and no memory is
    // read.
    return static_cast<wchar_t>(reinterpret_cast<std::uintptr_t>(
        CharUpperW(reinterpret_cast<wchar_t*>(static_cast<std::uintptr_t>(character)))));
}

// The letter after the first single "&" of the window's text, upper-cased; 0 for none.
wchar_t Mnemonic(HWND window) {
    // One place more than the length, for the null that GetWindowTextW writes; the resize to the
    // count it returns drops that null again.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    // The bound keeps the look at the next character inside the text, so an "&" at the very end
    // marks nothing. In "A && &Bc" the pair at 2 and 3 is skipped and the "&" at 5 gives B.
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == L'&') {
            if (text[at + 1] != L'&') {
                return Upper(text[at + 1]);
            }
            ++at;  // "&&" is an "&" as written
        }
    }
    return 0;
}

}  // namespace

// To be called once for a control: a second call would store ControlProcedure as its own original
// and forward messages to itself without end. The property is set first because ControlProcedure
// looks the form up by it from its first message on.
void FormWindow::TakeKeys(ControlWindow& control) {
    // Subclassed the classic way, which needs no common-controls library of any version.
    SetPropW(control.window, kFormProperty, this);
    control.original_procedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        control.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProcedure)));
}

// `index` counts in controls_, not in tab_order_. IsWindowVisible is also false while the parent
// is hidden, so no control qualifies before the form itself is visible.
bool FormWindow::CanTakeFocus(std::size_t index) const {
    const HWND window = controls_[index]->window;
    return window != nullptr && IsWindowVisible(window) && IsWindowEnabled(window);
}

void FormWindow::FocusFirst() {
    const auto first =
        FirstFocus(tab_order_, [this](std::size_t index) { return CanTakeFocus(index); });
    // With no control to take it, the focus goes to the form's window, whose HandleMessage still
    // answers Esc and the Alt letters.
    SetFocus(first ? controls_[*first]->window : window_.get());
}

void FormWindow::MoveFocus(bool backwards) {
    const HWND focus = GetFocus();
    // Stays empty when the focus is on the form's window itself rather than on a control.
    std::optional<std::size_t> from;
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        if (controls_[index]->window == focus) {
            from = index;
        }
    }
    const auto next = NextFocus(tab_order_, from, backwards,
                                [this](std::size_t index) { return CanTakeFocus(index); });
    if (!next) {
        return;
    }
    ControlWindow& control = *controls_[*next];
    SetFocus(control.window);
    if (control.control->Kind() == ControlKind::kEdit) {
        SendMessageW(control.window, EM_SETSEL, 0, -1);  // by keyboard: all selected
    }
}

void FormWindow::PressDefaultButton() {
    if (default_button_ != nullptr && IsWindowVisible(default_button_->window) &&
        IsWindowEnabled(default_button_->window)) {
        // The cast is unchecked: SetDefaultButton and SetCancelButton must be given a button's
        // ControlWindow and no other kind.
        static_cast<TButton*>(default_button_->control)->Click();
    }
}

void FormWindow::PressCancelButton() {
    if (cancel_button_ != nullptr && IsWindowVisible(cancel_button_->window) &&
        IsWindowEnabled(cancel_button_->window)) {
        static_cast<TButton*>(cancel_button_->control)->Click();
    }
}

void FormWindow::MoveFocusOn(const ControlWindow& control) {
    if (GetFocus() != control.window) {
        return;
    }
    // The control is still visible and enabled at this point, so MoveFocus may find no other one
    // and leave the focus where it is, or come back to it. The check below catches both.
    MoveFocus(false);
    if (GetFocus() == control.window) {
        SetFocus(window_.get());  // no other control takes it
    }
}

bool FormWindow::PressMnemonic(wchar_t character) {
    // Both sides of the comparison are upper-cased, so Alt+s and Alt+S find the same control. The
    // first match in the definition's order wins.
    const wchar_t wanted = Upper(character);
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        ControlWindow& control = *controls_[index];
        const ControlDefinition& definition = control.control->Definition();
        const bool button = definition.kind == ControlKind::kButton;
        if (control.window == nullptr || !(button || ShowsMnemonic(definition)) ||
            !IsWindowVisible(control.window) || !IsWindowEnabled(control.window) ||
            Mnemonic(control.window) != wanted) {
            continue;
        }
        if (button) {
            // The focus moves before the click, as with the mouse, so the click's handler already
            // finds it on the button.
            SetFocus(control.window);
            static_cast<TButton*>(control.control)->Click();
            return true;
        }
        for (std::size_t named = 0; named < controls_.size(); ++named) {
            if (controls_[named]->control->Name() == definition.focus_control &&
                CanTakeFocus(named)) {
                SetFocus(controls_[named]->window);
                if (controls_[named]->control->Kind() == ControlKind::kEdit) {
                    SendMessageW(controls_[named]->window, EM_SETSEL, 0, -1);
                }
            }
        }
        // The letter counts as taken even when the named control doesn't exist or can't take the
        // focus; no later control with the same letter is tried.
        return true;
    }
    return false;
}

// What `key` holds depends on the message: a character for WM_SYSCHAR and WM_CHAR, a virtual key
// code for WM_KEYDOWN. One keystroke can bring both a WM_KEYDOWN and a WM_CHAR, so each is
// answered separately: Enter in a one-line edit presses the default button on the first, and its
// '\r' is dropped on the second.
bool FormWindow::HandleControlKey(ControlWindow& control, UINT message, WPARAM key, LPARAM flags) {
    if (message == WM_SYSCHAR) {
        return PressMnemonic(static_cast<wchar_t>(key));
    }
    const ControlDefinition& definition = control.control->Definition();
    // An open drop-down list takes Enter (chosen) and Esc (closed unchanged) itself.
    const bool list_open = definition.kind == ControlKind::kComboBox &&
                           SendMessageW(control.window, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
    // A memo that can be typed into takes Enter as a line end.
    const bool takes_enter =
        list_open || (definition.kind == ControlKind::kMemo && !definition.read_only);
    if (message == WM_CHAR) {
        // The characters of the keys handled below, which the control would only beep at.
        return key == '\t' || (key == 0x1B && !list_open) ||
               ((key == '\r' || key == '\n') && !takes_enter);
    }
    switch (key) {
        case VK_TAB:
            if (KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) {
                return false;
            }
            MoveFocus(KeyDown(VK_SHIFT));
            return true;
        case VK_RETURN:
            if (takes_enter) {
                return false;
            }
            if (definition.kind == ControlKind::kButton) {
                // A button is pressed once however long Enter is held, as Space presses it.
                if (!KeyRepeated(flags)) {
                    static_cast<TButton*>(control.control)->Click();
                }
            } else {
                PressDefaultButton();
            }
            return true;
        case VK_ESCAPE:
            if (list_open) {
                return false;
            }
            // A repeat is still taken, but does nothing, so holding Esc cancels once.
            if (!KeyRepeated(flags)) {
                PressCancelButton();
            }
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK FormWindow::ControlProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
    // A window without the property, or one that isn't in controls_, gets Windows' default
    // handling, since no original procedure is known for it.
    auto* self = static_cast<FormWindow*>(GetPropW(window, kFormProperty));
    ControlWindow* control = self != nullptr ? self->FindControl(window) : nullptr;
    if (control == nullptr) {
        return DefWindowProcW(window, message, wparam, lparam);
    }
    const WNDPROC original = control->original_procedure;
    try {
        if ((message == WM_KEYDOWN || message == WM_CHAR || message == WM_SYSCHAR) &&
            self->HandleControlKey(*control, message, wparam, lparam)) {
            return 0;
        }
    } catch (...) {
        // A key whose handler failed counts as handled; the control's own procedure doesn't get it
        // as well.
        HandleException();
        return 0;
    }
    // The last message a window gets. The property has to go while the window still exists, and
    // the original procedure is still given this message below, to free what it holds.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(window, kFormProperty);
    }
    return CallWindowProcW(original, window, message, wparam, lparam);
}

}  // namespace kvor::forms::win32
