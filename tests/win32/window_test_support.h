// Shared by the Win32 window tests: the windows of the program made as at start-up, reading
// their handles, drawn pixels and fonts, pressing keys by messages, an error box that records
// instead of blocking, and a working folder of their own.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "apps/kvor/Main.h"
#include "apps/kvor/Unit1.h"
#include "check/colour.h"
#include "platform/forms/application.h"
#include "platform/forms/win32/test_access.h"

namespace kvor {

// How GoogleTest prints a colour.
inline void PrintTo(Rgb colour, std::ostream* out) {
    *out << '(' << int(colour.red) << ", " << int(colour.green) << ", " << int(colour.blue) << ')';
}

}  // namespace kvor

namespace kvor::test_support {

inline forms::Application& App() {
    return *forms::Application::Instance();
}

using forms::win32::HandleOf;
using forms::win32::WindowOf;

// Handles what is waiting in the message queue, as the message loop would.
inline void ProcessMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A key pressed and released while `window` has the focus, as the message loop delivers it:
// WM_KEYDOWN, the WM_CHAR it translates to (if any), WM_KEYUP. With `shift`, Shift is held.
inline void PressKey(HWND window, UINT key, bool shift = false) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    SetFocus(window);
    const HWND focus = GetFocus();
    SendMessageW(focus, WM_KEYDOWN, key, 1);
    const wchar_t character = key == VK_RETURN   ? L'\r'
                              : key == VK_TAB    ? L'\t'
                              : key == VK_ESCAPE ? L'\x1b'
                                                 : static_cast<wchar_t>(MapVirtualKeyW(key, 2));
    if (character != 0 && GetFocus() == focus) {
        SendMessageW(focus, WM_CHAR, character, 1);
    }
    SendMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001);
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
    ProcessMessages();
}

// A key that goes to whatever has the focus now, without moving it first.
inline void PressKeyInFocus(UINT key, bool shift = false) {
    PressKey(GetFocus(), key, shift);
}

inline std::string WindowText(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The child's rectangle in its parent's client area.
inline RECT ChildRect(HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

inline LOGFONTW FontOf(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// The colour drawn on the screen at client point x, y of `window`, after everything in it has
// been painted.
inline Rgb ScreenPixel(HWND window, int x, int y) {
    RedrawWindow(window, nullptr, nullptr,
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

inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

// Stands in for the message box of the default exception handler.
struct ErrorBoxRecorder {
    struct Box {
        std::string title;
        std::string message;
    };
    std::vector<Box> boxes;

    void Install() {
        boxes.clear();
        App().SetErrorBox([this](const std::string& title, const std::string& message) {
            boxes.push_back({title, message});
        });
    }
};

// The base of the tests of the program's windows: both windows made as at start-up, the error
// box recorded, and a fresh working folder for the batch files; afterwards all is undone.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_folder_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() /
                  ("kvor-win32-test-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        errors_.Install();
        App().CreateForm(FreloForm);
        App().CreateForm(Form1);
        ProcessMessages();
    }

    void TearDown() override {
        App().DestroyForms();
        App().SetErrorBox({});
        ProcessMessages();
        std::filesystem::current_path(old_folder_);
        std::filesystem::remove_all(folder_);
    }

    HWND Main() const { return HandleOf(*FreloForm); }
    HWND Info() const { return HandleOf(*Form1); }

    ErrorBoxRecorder errors_;
    std::filesystem::path folder_;
    std::filesystem::path old_folder_;
};

}  // namespace kvor::test_support
