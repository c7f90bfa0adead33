// The behaviour tests' driver of a form on the Win32 backend: the messages that the message
// loop would deliver for keys, clicks and dropped files, and the pixels drawn on the screen.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>
#include <shlobj.h>

#include "platform/forms/form.h"
#include "platform/forms/win32/combo_box_control.h"
#include "platform/forms/win32/screen_dpi.h"
#include "platform/forms/win32/test_access.h"
#include "platform/forms/win32/wide_text.h"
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

// The colour drawn on the screen at client point x, y of `window`, once everything in the
// form has been painted.
Rgb ScreenPixel(HWND form, HWND window, int x, int y) {
    RedrawWindow(form, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ProcessMessages();
    GdiFlush();
    POINT point{x, y};
    ClientToScreen(window, &point);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// What the window's standard accessible object calls it, or "" where it has no name.
std::wstring AccessibleObjectName(HWND window) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible)))) {
        return {};
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring result;
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
        result = name;
        SysFreeString(name);
    }
    accessible->Release();
    return result;
}

std::wstring WithoutMnemonic(const std::wstring& text) {
    std::wstring shown;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == L'&' && at + 1 < text.size()) {
            ++at;  // "&x" is x underlined, "&&" an "&"
        }
        shown += text[at];
    }
    return shown;
}

bool OfClass(HWND window, const wchar_t* name) {
    wchar_t kind[32] = {};
    return GetClassNameW(window, kind, 32) > 0 && lstrcmpiW(kind, name) == 0;
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The name that Windows' standard accessible objects give a window of their own accord, where
// Wine's give none: a button's or a label's own text, or the label right before any other control;
// without the "&" of a mnemonic.
std::wstring WindowsOwnName(HWND window) {
    const HWND before = GetWindow(window, GW_HWNDPREV);
    const bool own_text = OfClass(window, L"Button") || OfClass(window, L"Static");
    const HWND named_by = own_text                                          ? window
                          : before != nullptr && OfClass(before, L"Static") ? before
                                                                            : nullptr;
    if (named_by == nullptr) {
        return {};
    }
    return WithoutMnemonic(WindowText(named_by));
}

// A drop of `paths` as the shell makes it: a DROPFILES header, then the wide paths, each ended
// by a zero, and one zero more. The receiver frees it (DragFinish).
HGLOBAL MakeDrop(const std::vector<std::string>& paths, POINT at) {
    std::wstring names;
    for (const std::string& path : paths) {
        names += forms::win32::Widen(path);
        names += L'\0';
    }
    names += L'\0';
    const std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = at;
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(),
                names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return memory;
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
        if (Unicode()) {
            // Letters of any script, as a keyboard of their language types them.
            for (const wchar_t character : forms::win32::Widen(text)) {
                const SHORT key = VkKeyScanW(character);
                KeyInFocus(key == -1 ? 0 : LOBYTE(key), character, false);
            }
            return;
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

    // What the message loop makes of Alt and a letter: WM_SYSCHAR, Alt down (bit 29).
    void PressMnemonic(char letter) override {
        SendMessageW(GetFocus(), WM_SYSCHAR, static_cast<WPARAM>(letter), 0x20000001);
        ProcessMessages();
    }

    void Click(std::string_view control) override {
        const HWND window = Control(control);
        if (!IsWindowEnabled(window)) {
            return;  // the system sends a disabled window no mouse input
        }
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

    // A drop-down list opened, the item chosen in it as the mouse does, which the list tells
    // its form by CBN_SELCHANGE, and the list closed with Enter.
    void ChooseAt(std::string_view control, int index) override {
        ASSERT_LT(static_cast<std::size_t>(index), Items(control).size()) << "no item " << index;
        const HWND list = Control(control);
        Focus(control);
        SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
        ProcessMessages();
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        KeyInFocus(VK_RETURN, L'\r', false);
        if (SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0)) {
            SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
            ProcessMessages();
        }
    }

    void DropFiles(const std::vector<std::string>& paths) override {
        RECT client;
        GetClientRect(Window(), &client);
        PostMessageW(
            Window(), WM_DROPFILES,
            reinterpret_cast<WPARAM>(MakeDrop(paths, {client.right / 2, client.bottom / 2})), 0);
        ProcessMessages();
    }

    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) override {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            ProcessMessages();
            if (done()) {
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }

    std::string Text(std::string_view control) const override {
        const HWND window = Control(control);
        switch (Object(control).Kind()) {
            case forms::ControlKind::kComboBox: {
                const auto chosen = static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0));
                return chosen < 0 ? std::string() : Item(window, chosen);
            }
            case forms::ControlKind::kMemo: {
                std::string lines;
                for (const char character : forms::win32::ControlText(window, Unicode())) {
                    if (character != '\r') {
                        lines += character;
                    }
                }
                return lines.empty() ? lines : lines + '\n';
            }
            default:
                return forms::win32::ControlText(window, Unicode());
        }
    }

    std::string SelectedText(std::string_view control) const override {
        const HWND window = Control(control);
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        if (Unicode()) {
            const std::wstring text = forms::win32::Widen(forms::win32::ControlText(window, true));
            return forms::win32::Narrow(std::wstring_view(text).substr(start, end - start));
        }
        return forms::win32::ControlText(window, false).substr(start, end - start);
    }

    Rgb DrawnColour(std::string_view control) const override {
        const HWND window = Control(control);
        RECT area;
        GetClientRect(window, &area);
        return ScreenPixel(Window(), window, area.right - 8, area.bottom / 2);
    }

    Rgb DrawnColourAt(std::string_view control, int left, int top) const override {
        const int dpi = forms::win32::WindowOf(form_).Dpi();
        return ScreenPixel(Window(), Control(control), forms::win32::Scaled(left, dpi),
                           forms::win32::Scaled(top, dpi));
    }

    bool Enabled(std::string_view control) const override {
        return IsWindowEnabled(Control(control)) != FALSE;
    }

    std::vector<std::string> Items(std::string_view control) const override {
        const HWND list = Control(control);
        std::vector<std::string> items;
        const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            items.push_back(Item(list, index));
        }
        return items;
    }

    int Position(std::string_view control) const override {
        return static_cast<int>(SendMessageW(Control(control), PBM_GETPOS, 0, 0));
    }

    // The name the backend gave the control for screen readers; else what Windows' standard
    // accessible object makes of it (a button's caption, the label before an edit).
    std::string AccessibleName(std::string_view control) const override {
        std::wstring name = forms::win32::AccessibleNameOf(Object(control));
        if (name.empty()) {
            name = AccessibleObjectName(Control(control));
            // The 32-bit Wine's oleacc names a drop-down list by its chosen item, not consulting
            // its label: taken as no name, as Windows' own rule below names it.
            if (OfClass(Control(control), L"ComboBox") && name == WindowText(Control(control))) {
                name.clear();
            }
        }
        if (name.empty()) {
            name = WindowsOwnName(Control(control));
        }
        return forms::win32::Narrow(name);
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

  private:
    HWND Window() const { return forms::win32::HandleOf(form_); }
    bool Unicode() const { return form_.Definition().unicode; }

    const forms::TControl& Object(std::string_view name) const {
        for (const auto& control : form_.Controls()) {
            if (control->Name() == name) {
                return *control;
            }
        }
        throw std::invalid_argument("no control " + std::string(name));
    }

    std::string Item(HWND list, int index) const {
        return forms::win32::ItemText(list, index, Unicode());
    }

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
