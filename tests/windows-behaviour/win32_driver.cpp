// The behaviour tests' driver of a form on the Win32 backend: the messages that the message
// loop would deliver for keys and clicks, and the pixels drawn on the screen.
#include <cstring>
#include <stdexcept>

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/forms/form.h"
#include "platform/forms/win32/test_access.h"
#include "tests/windows-behaviour/form_driver.h"

namespace kvor::behaviour {
namespace {

void ProcessMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void SetShift(bool down) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(state);
}

// A key pressed and released in the focused control: WM_KEYDOWN, the WM_CHAR it translates to
// (if any), WM_KEYUP. `extended` marks a key of the keypad's Enter and the like.
void KeyInFocus(UINT key, wchar_t character, bool shift, bool extended = false) {
    SetShift(shift);
    const HWND focus = GetFocus();
    const LPARAM flags = 1 | (extended ? 0x01000000 : 0);
    SendMessageW(focus, WM_KEYDOWN, key, flags);
    if (character != 0 && GetFocus() == focus) {
        SendMessageW(focus, WM_CHAR, character, flags);
    }
    SendMessageW(GetFocus(), WM_KEYUP, key, flags | LPARAM(0xC0000000));
    SetShift(false);
    ProcessMessages();
}

std::string WindowText(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

class Win32FormDriver final : public FormDriver {
  public:
    explicit Win32FormDriver(forms::TForm& form) : form_(form) {}

    void WaitUntilShown(bool) override {
        ProcessMessages();
        EXPECT_TRUE(IsWindowVisible(Window()));
    }

    void Focus(std::string_view control) override {
        SetFocus(Control(control));
        ProcessMessages();
    }

    void Type(std::string_view control, std::string_view text) override {
        Focus(control);
        SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
        if (text.empty()) {
            KeyInFocus(VK_BACK, L'\b', false);
        }
        for (const char character : text) {
            const SHORT key = VkKeyScanA(character);
            KeyInFocus(LOBYTE(key), static_cast<unsigned char>(character), false);
        }
    }

    void Press(Key key) override {
        switch (key) {
            case Key::kEnter:
                KeyInFocus(VK_RETURN, L'\r', false);
                break;
            case Key::kKeypadEnter:
                KeyInFocus(VK_RETURN, L'\r', false, true);
                break;
            case Key::kTab:
                KeyInFocus(VK_TAB, L'\t', false);
                break;
            case Key::kShiftTab:
                KeyInFocus(VK_TAB, L'\t', true);
                break;
            case Key::kEscape:
                KeyInFocus(VK_ESCAPE, L'\x1b', false);
                break;
            case Key::kSpace:
                KeyInFocus(VK_SPACE, L' ', false);
                break;
        }
    }

    void Click(std::string_view control) override {
        const HWND window = Control(control);
        RECT area;
        GetClientRect(window, &area);
        const LPARAM at = MAKELPARAM(area.right / 2, area.bottom / 2);
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(window, WM_LBUTTONUP, 0, at);
        ProcessMessages();
    }

    void Paste(std::string_view control, std::string_view text) override {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        auto* bytes = static_cast<char*>(GlobalLock(memory));
        std::memcpy(bytes, text.data(), text.size());
        bytes[text.size()] = '\0';
        GlobalUnlock(memory);
        SetClipboardData(CF_TEXT, memory);  // the clipboard owns it now
        CloseClipboard();
        Focus(control);
        SendMessageW(GetFocus(), WM_PASTE, 0, 0);
        ProcessMessages();
    }

    std::string Text(std::string_view control) const override {
        return WindowText(Control(control));
    }

    std::string SelectedText(std::string_view control) const override {
        const HWND window = Control(control);
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return WindowText(window).substr(start, end - start);
    }

    Rgb DrawnColour(std::string_view control) const override {
        const HWND window = Control(control);
        RedrawWindow(Window(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ProcessMessages();
        GdiFlush();
        RECT area;
        GetClientRect(window, &area);
        POINT point{area.right - 8, area.bottom / 2};
        ClientToScreen(window, &point);
        HDC screen = GetDC(nullptr);
        const COLORREF colour = GetPixel(screen, point.x, point.y);
        ReleaseDC(nullptr, screen);
        return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    }

    bool Visible(std::string_view control) const override {
        return (GetWindowLongW(Control(control), GWL_STYLE) & WS_VISIBLE) != 0;
    }

    bool ReadOnly(std::string_view control) const override {
        return (GetWindowLongW(Control(control), GWL_STYLE) & ES_READONLY) != 0;
    }

    std::string Focused() const override {
        const HWND focus = GetFocus();
        for (const auto& control : form_.Controls()) {
            if (focus != nullptr && forms::win32::HandleOf(*control) == focus) {
                return control->Name();
            }
        }
        return {};
    }

    bool Shown() const override { return IsWindowVisible(Window()) != FALSE; }

    // Not driven yet on this backend.
    void Choose(std::string_view, std::string_view) override { NotYet("Choose"); }
    void DropFiles(const std::vector<std::string>&) override { NotYet("DropFiles"); }
    bool WaitUntil(const std::function<bool()>&, std::chrono::milliseconds) override {
        NotYet("WaitUntil");
    }
    Rgb DrawnColourAt(std::string_view, int, int) const override { NotYet("DrawnColourAt"); }
    bool Enabled(std::string_view) const override { NotYet("Enabled"); }
    std::vector<std::string> Items(std::string_view) const override { NotYet("Items"); }
    int Position(std::string_view) const override { NotYet("Position"); }
    std::string AccessibleName(std::string_view) const override { NotYet("AccessibleName"); }
    [[noreturn]] static void NotYet(const char* what) {
        throw std::logic_error(std::string(what) + " is not driven on this backend yet");
    }

  private:
    HWND Window() const { return forms::win32::HandleOf(form_); }

    HWND Control(std::string_view name) const {
        for (const auto& control : form_.Controls()) {
            if (control->Name() == name) {
                if (const HWND window = forms::win32::HandleOf(*control)) {
                    return window;
                }
            }
        }
        throw std::invalid_argument("no control window " + std::string(name));
    }

    forms::TForm& form_;
};

}  // namespace

std::unique_ptr<FormDriver> DriveForm(forms::TForm& form) {
    return std::make_unique<Win32FormDriver>(form);
}

}  // namespace kvor::behaviour
