// The Win32 form window apart from the program's own windows: what it does with a definition
// whose resources fail, how it lets Windows name the controls for screen readers, a memo's
// lines, a held Enter, a move to another DPI, the order in which a form goes, where it is
// shown, and a paste.
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/forms/definition_error.h"
#include "platform/forms/text_lines.h"
#include "platform/forms/win32/memo_control.h"
#include "platform/forms/win32/screen_dpi.h"
#include "window_test_support.h"

#include <oleacc.h>

namespace kvor::test_support {
namespace {

// A form made straight from a definition, with nothing published.
class TPlainForm : public forms::TForm {
  public:
    explicit TPlainForm(forms::FormDefinition definition) : TForm(std::move(definition)) {}
};

std::string FormWith(const std::string& control, const std::string& class_name = "TPlainForm") {
    return R"({"class": ")" + class_name +
           R"(", "name": "PlainForm", "caption": "x", "border": "dialog",
               "left": 0, "top": 0, "clientWidth": 100, "clientHeight": 50,
               "colour": "clSilver", "font": {"family": "System", "height": 13},
               "visible": false, "controls": [)" +
           control + "]}";
}

TEST(FormWindow, ResourceThatFailsIsADefinitionErrorNamingTheControl) {
    const struct {
        const char* reason;
        std::string control;
        const char* culprit;
    } cases[] = {
        {"a picture that is no picture",
         R"({"kind": "TImage", "name": "Image1", "left": 0, "top": 0, "width": 9, "height": 9,
             "picture": "resources/help.txt"})",
         "resources/help.txt"},
        {"a picture that doesn't exist",
         R"({"kind": "TImage", "name": "Image1", "left": 0, "top": 0, "width": 9, "height": 9,
             "picture": "resources/missing.jpg"})",
         "resources/missing.jpg"},
        {"lines that don't exist",
         R"({"kind": "TMemo", "name": "Memo1", "left": 0, "top": 0, "width": 9, "height": 9,
             "lines": "resources/missing.txt"})",
         "resources/missing.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        try {
            TPlainForm form(forms::ParseFormDefinition(FormWith(c.control), "test.json"));
            ADD_FAILURE() << "no error";
        } catch (const forms::DefinitionError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find("test.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.culprit), std::string::npos) << what;
        }
    }
}

// A form whose button's handler fails with a message that ends in a letter.
class TFailingForm : public forms::TForm {
  public:
    TFailingForm()
        : TForm(forms::ParseFormDefinition(
              FormWith(R"({"kind": "TButton", "name": "Button1", "left": 0, "top": 0,
                           "width": 80, "height": 30, "caption": "Go", "tabOrder": 0,
                           "events": {"OnClick": "Button1Click"}})",
                       "TFailingForm"),
              "failing.json")) {
        Publish(KVOR_PUBLISHED(TFailingForm, Button1, Button1Click));
    }

    forms::TButton* Button1 = nullptr;
    void Button1Click(forms::TObject*) { throw std::runtime_error("Nema fajla"); }
};

TEST(FormWindow, ExceptionFromAHandlerReachesTheErrorBoxWithAFullStop) {
    ErrorBoxRecorder errors;
    errors.Install();
    {
        TFailingForm form;
        form.Show();
        const HWND button = HandleOf(*form.Button1);
        SendMessageW(button, BM_CLICK, 0, 0);  // a click, as the mouse gives it
        PressKey(button, VK_RETURN);
        PressKey(button, VK_SPACE);
        ASSERT_EQ(errors.boxes.size(), 3u);
        for (const auto& box : errors.boxes) {
            EXPECT_EQ(box.title, "win32_forms_test");
            EXPECT_EQ(box.message, "Nema fajla.");
        }
        EXPECT_TRUE(IsWindow(HandleOf(form))) << "the window goes on";
    }
    App().SetErrorBox({});
}

// A form with one button that counts its clicks, and an auto-sized label in the form's font
// (Tahoma, which scales smoothly, unlike the raster System font).
class TCountingForm : public forms::TForm {
  public:
    TCountingForm()
        : TForm(forms::ParseFormDefinition(
              R"({"class": "TCountingForm", "name": "CountingForm", "caption": "x",
                  "border": "dialog", "left": 0, "top": 0, "clientWidth": 300,
                  "clientHeight": 100, "colour": "clSilver",
                  "font": {"family": "Tahoma", "height": 13}, "visible": false,
                  "controls": [
                      {"kind": "TLabel", "name": "Label1", "left": 8, "top": 8, "width": 10,
                       "height": 10, "caption": "Unesite KVOR ovde, pa pritisnite Enter",
                       "transparent": true, "autoSize": true},
                      {"kind": "TButton", "name": "Button1", "left": 8, "top": 40,
                       "width": 80, "height": 30, "caption": "Go", "tabOrder": 0,
                       "events": {"OnClick": "Button1Click"}}]})",
              "counting.json")) {
        Publish(KVOR_PUBLISHED(TCountingForm, Label1, Button1, Button1Click));
    }

    forms::TLabel* Label1 = nullptr;
    forms::TButton* Button1 = nullptr;
    int clicks = 0;
    void Button1Click(forms::TObject*) { ++clicks; }
};

TEST(FormWindow, EnterHeldOnAButtonPressesItOnce) {
    TCountingForm form;
    form.Show();
    const HWND button = HandleOf(*form.Button1);
    SetFocus(button);
    // The first WM_KEYDOWN, then the repeats of a held key (bit 30: it was down already).
    for (const LPARAM flags : {LPARAM{1}, LPARAM{0x40000001}, LPARAM{0x40000001}}) {
        SendMessageW(button, WM_KEYDOWN, VK_RETURN, flags);
        SendMessageW(button, WM_CHAR, L'\r', flags);
    }
    SendMessageW(button, WM_KEYUP, VK_RETURN, LPARAM(0xC0000001));
    ProcessMessages();
    EXPECT_EQ(form.clicks, 1);
    PressKey(button, VK_RETURN);
    EXPECT_EQ(form.clicks, 2) << "pressed again, clicked again";
}

TEST(FormWindow, AutoSizedLabelInTheFormsFontIsMeasuredWithTheNewFontAfterADpiChange) {
    TCountingForm form;
    const HWND label = HandleOf(*form.Label1);
    const LONG width_96 = ChildRect(label).right - ChildRect(label).left;
    RECT suggested;
    GetWindowRect(HandleOf(form), &suggested);
    suggested.right = suggested.left + 700;
    suggested.bottom = suggested.top + 300;
    SendMessageW(HandleOf(form), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    const LONG width_192 = ChildRect(label).right - ChildRect(label).left;
    EXPECT_GT(width_96, 100);
    EXPECT_GT(width_192 * 10, width_96 * 2 * 9) << width_96 << " at 96 dpi";
    EXPECT_LT(width_192 * 10, width_96 * 2 * 11) << width_96 << " at 96 dpi";
}

// A memo shows the lines of its text as the Qt backend does: every empty line kept, the
// leading ones too, and a line end at the very end adds none.
TEST(FormWindow, MemoKeepsEveryEmptyLine) {
    const struct {
        const char* reason;
        const char* text;
        const char* shown;
    } cases[] = {
        {"leading empty lines", "\n\nKVOR\n", "\r\n\r\nKVOR"},
        {"a leading empty line in CR LF", "\r\nKVOR\r\n", "\r\nKVOR"},
        {"empty lines inside", "a\n\n\nb\n", "a\r\n\r\n\r\nb"},
        {"an empty last line", "a\n\n", "a\r\n"},
        {"only empty lines", "\n\n", "\r\n"},
        {"no text", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(forms::win32::EditLines(forms::SplitLines(c.text)), c.shown);
    }
}

// A form whose definition puts it at `left`, `top`.
class TPlacedForm : public forms::TForm {
  public:
    TPlacedForm(int left, int top)
        : TForm(forms::ParseFormDefinition(
              R"({"class": "TPlacedForm", "name": "PlacedForm", "caption": "x",
                  "border": "dialog", "left": )" +
                  std::to_string(left) + R"(, "top": )" + std::to_string(top) +
                  R"(, "clientWidth": 300, "clientHeight": 200, "colour": "clSilver",
                  "font": {"family": "System", "height": 13}, "visible": false,
                  "controls": []})",
              "placed.json")) {}
};

// Shown, a window lies inside its monitor's work area (in Wine's virtual desktop, the
// desktop); one inside already stays at its position.
TEST(FormWindow, ShownInsideTheWorkAreaOfItsMonitor) {
    const struct {
        const char* reason;
        int left;
        int top;
        bool moves;
    } cases[] = {
        {"inside: stays", 40, 30, false},
        {"off the right and bottom edges", 5000, 4000, true},
        {"off the left and top edges", -200, -100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        TPlacedForm form(c.left, c.top);
        const HWND window = HandleOf(form);
        form.Show();
        ProcessMessages();
        RECT frame;
        GetWindowRect(window, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
        const RECT& work = monitor.rcWork;
        EXPECT_GE(frame.left, work.left);
        EXPECT_GE(frame.top, work.top);
        EXPECT_LE(frame.right, work.right);
        EXPECT_LE(frame.bottom, work.bottom);
        const int dpi = forms::win32::ScreenDpi();
        EXPECT_EQ(frame.left != forms::win32::Scaled(c.left, dpi) ||
                      frame.top != forms::win32::Scaled(c.top, dpi),
                  c.moves);
    }
}

// The single-line edit takes a paste up to its first line break (Windows' own way), as the Qt
// backend's does: a number copied from a spreadsheet cell comes with a line break.
TEST(FormWindow, PasteIntoAnEditStopsAtTheFirstLineBreak) {
    const struct {
        const char* reason;
        const char* clipboard;
        const char* text;
    } cases[] = {
        {"spreadsheet cell", "0101990000000\r\n", "0101990000000"},
        {"lone LF, then more lines", "0101990000000\nsecond", "0101990000000"},
        {"no line break", "1234567890123", "1234567890123"},
    };
    TPlainForm form(forms::ParseFormDefinition(
        FormWith(R"({"kind": "TEdit", "name": "Edit1", "left": 0, "top": 0, "width": 90,
                     "height": 20, "tabOrder": 0})"),
        "edit.json"));
    const HWND edit = HandleOf(*form.Controls().front());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        const std::size_t size = std::strlen(c.clipboard) + 1;
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(memory), c.clipboard, size);
        GlobalUnlock(memory);
        SetClipboardData(CF_TEXT, memory);  // the clipboard owns it now
        CloseClipboard();
        SetWindowTextA(edit, "");
        SendMessageW(edit, WM_PASTE, 0, 0);
        EXPECT_EQ(WindowText(edit), c.text);
    }
}

// Records how many controls the form holds whenever its window receives WM_DESTROY.
forms::TForm* watched_form = nullptr;
HWND watched_window = nullptr;
std::vector<std::size_t> controls_at_destroy;

LRESULT CALLBACK WatchDestroy(int code, WPARAM wparam, LPARAM lparam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lparam);
    if (code == HC_ACTION && message->message == WM_DESTROY &&
        (message->hwnd == watched_window || IsChild(watched_window, message->hwnd))) {
        controls_at_destroy.push_back(watched_form->Controls().size());
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

TEST(FormWindow, ControlsOutliveTheWindowThatReachesThem) {
    controls_at_destroy.clear();
    HHOOK hook = nullptr;
    {
        TCountingForm form;
        watched_form = &form;
        watched_window = HandleOf(form);
        hook = SetWindowsHookExW(WH_CALLWNDPROC, &WatchDestroy, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
    }
    UnhookWindowsHookEx(hook);
    ASSERT_FALSE(controls_at_destroy.empty());
    for (const std::size_t count : controls_at_destroy) {
        EXPECT_EQ(count, 2u) << "a control was gone while the window was destroyed";
    }
}

using ScreenReaderNames = WindowTest;

// Windows names an edit by the static text right before it among its siblings.
TEST_F(ScreenReaderNames, LabelComesRightBeforeTheControlItNames) {
    EXPECT_EQ(GetWindow(HandleOf(*FreloForm->Edit1), GW_HWNDPREV), HandleOf(*FreloForm->Label2));
    EXPECT_EQ(WindowText(HandleOf(*FreloForm->Label2)), " Unesite KVOR: ");
}

// What a screen reader hears for the controls that the definitions name: through the
// standard accessible object where Wine reports the annotation, and always as the backend
// gave it. The result field's name follows its text.
std::wstring AccessibleName(HWND window) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible)))) {
        return L"(none)";
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring result = L"(none)";
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
        result = name;
        SysFreeString(name);
    }
    accessible->Release();
    return result;
}

TEST_F(ScreenReaderNames, DefinitionsNamesReachTheAccessibleObjects) {
    const struct {
        const forms::TControl* control;
        const wchar_t* name;
    } cases[] = {
        {Form1->Memo1, L"Pomoc"},
        {FreloForm->Edit2, L"Rezultat kontrole"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->Name());
        EXPECT_EQ(forms::win32::AccessibleNameOf(*c.control), c.name);
        const HWND window = HandleOf(*c.control);
        const std::wstring heard = AccessibleName(window);
        // A Wine whose oleacc does not consult the annotation gives no name, or the default one:
        // the text of the nearest static control before it (the 32-bit Wine of the tests does so).
        HWND before = GetWindow(window, GW_HWNDPREV);
        char kind[16] = {};
        while (before != nullptr &&
               (GetClassNameA(before, kind, sizeof kind) == 0 || lstrcmpiA(kind, "Static") != 0)) {
            before = GetWindow(before, GW_HWNDPREV);
        }
        const std::string before_text = before != nullptr ? WindowText(before) : std::string();
        const bool default_name =
            before != nullptr && heard == std::wstring(before_text.begin(), before_text.end());
        if (heard != L"(none)" && !heard.empty() && !default_name) {
            EXPECT_EQ(heard, c.name) << "through IAccessible";
        }
    }
    FreloForm->Edit1->SetText("0101990000000");
    FreloForm->BConfirm->Click();
    EXPECT_EQ(forms::win32::AccessibleNameOf(*FreloForm->Edit2), L"Uneseni KVOR je tacan.");
    SetWindowTextA(HandleOf(*FreloForm->Edit2), "typed");  // EN_CHANGE, as a change by hand
    ProcessMessages();
    EXPECT_EQ(forms::win32::AccessibleNameOf(*FreloForm->Edit2), L"typed");
    EXPECT_EQ(forms::win32::AccessibleNameOf(*FreloForm->Edit1), L"") << "named by its label";
}

}  // namespace
}  // namespace kvor::test_support
