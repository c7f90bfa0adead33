// The list window's Win32 side beyond its behaviour table (tests/windows-behaviour): the common
// item dialog that "..." opens, with its type names; and the window at the screen's DPI and
// after a move to a screen of another, its fixed size scaled and every text inside its control.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/kvor-lists/Lists.h"
#include "platform/forms/win32/screen_dpi.h"
#include "platform/forms/win32/wide_text.h"
#include "tests/win32/modal_answer.h"
#include "window_test_support.h"

namespace kvor::test_support {
namespace {

using forms::win32::Scaled;

class ListsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        App().CreateForm(ListsForm);
        ProcessMessages();
    }
    void TearDown() override {
        App().DestroyForms();
        ProcessMessages();
    }

    static HWND Window() { return HandleOf(*ListsForm); }
};

std::wstring WideText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool OfClass(HWND window, const wchar_t* name) {
    wchar_t kind[32] = {};
    return GetClassNameW(window, kind, 32) > 0 && lstrcmpiW(kind, name) == 0;
}

std::vector<std::wstring> ItemsOf(HWND list) {
    std::vector<std::wstring> items;
    const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        std::wstring item(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, index, 0)),
                          L'\0');
        SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
        items.push_back(item);
    }
    return items;
}

using ItemLists = std::vector<std::vector<std::wstring>>;

BOOL CALLBACK AddItemsOfDropDown(HWND child, LPARAM lists) {
    if (OfClass(child, L"ComboBox")) {
        reinterpret_cast<ItemLists*>(lists)->push_back(ItemsOf(child));
    }
    return TRUE;
}

// The items of every drop-down list in `dialog`, its children's children too.
ItemLists DropDownItems(HWND dialog) {
    ItemLists lists;
    EnumChildWindows(dialog, &AddItemsOfDropDown, reinterpret_cast<LPARAM>(&lists));
    return lists;
}

// The window hands the dialog the types' names alone; the backend adds their patterns once.
TEST_F(ListsWindow, FileDialogNamesEachListTypeOnce) {
    ItemLists lists;
    {
        const ModalAnswer look([&](HWND focus) {
            const HWND dialog = GetAncestor(focus, GA_ROOT);
            lists = DropDownItems(dialog);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        ListsForm->BList->Click();
    }
    const std::vector<std::wstring> types = {L"Liste (*.txt;*.csv;*.xlsx)", L"Sve datoteke (*.*)"};
    std::string seen;
    for (const auto& items : lists) {
        for (const std::wstring& item : items) {
            seen += " \"" + forms::win32::Narrow(item) + "\"";
        }
    }
    EXPECT_NE(std::find(lists.begin(), lists.end(), types), lists.end())
        << "the dialog's lists hold" << seen;
}

// A caption as drawn: "&x" is x underlined, "&&" an "&".
std::wstring WithoutMnemonic(const std::wstring& text) {
    std::wstring shown;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == L'&' && at + 1 < text.size()) {
            ++at;
        }
        shown += text[at];
    }
    return shown;
}

// The size of `text` drawn in the window's font.
SIZE TextSize(HWND window, const std::wstring& text) {
    HDC dc = GetDC(window);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size;
}

// At `dpi` the client area and every control are the definition's scaled, each control inside
// the client area, and every caption and item fits its control in the control's font.
void ExpectLaidOutAt(int dpi) {
    SCOPED_TRACE("at " + std::to_string(dpi) + " dpi");
    const HWND window = HandleOf(*ListsForm);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, Scaled(640, dpi));
    EXPECT_EQ(client.bottom, Scaled(480, dpi));
    for (const auto& control : ListsForm->Controls()) {
        SCOPED_TRACE(control->Name());
        const HWND handle = HandleOf(*control);
        ASSERT_NE(handle, nullptr);
        const RECT rect = ChildRect(handle);
        const forms::Rect want = Scaled(control->Definition().geometry, dpi);
        EXPECT_EQ(rect.left, want.left);
        EXPECT_EQ(rect.top, want.top);
        EXPECT_EQ(rect.right - rect.left, want.width);
        EXPECT_LE(rect.right, client.right);
        EXPECT_LE(rect.bottom, client.bottom);
        std::vector<std::wstring> texts;
        LONG room = want.width;
        LONG height = rect.bottom - rect.top;
        switch (control->Kind()) {
            case forms::ControlKind::kLabel:
                texts.push_back(WithoutMnemonic(WideText(handle)));
                break;
            case forms::ControlKind::kButton:
                texts.push_back(WithoutMnemonic(WideText(handle)));
                room -= 2 * GetSystemMetrics(SM_CXEDGE);
                break;
            case forms::ControlKind::kComboBox:
                texts = ItemsOf(handle);
                room -= GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE);
                height = static_cast<LONG>(SendMessageW(handle, CB_GETITEMHEIGHT, WPARAM(-1), 0));
                break;
            default:
                EXPECT_EQ(rect.bottom - rect.top, want.height);
        }
        for (const std::wstring& text : texts) {
            const SIZE size = TextSize(handle, text);
            EXPECT_LE(size.cx, room) << forms::win32::Narrow(text);
            EXPECT_LE(size.cy, height) << forms::win32::Narrow(text);
        }
    }
}

// Run under Wine at 96, 120 and 192 dpi (tests/win32/CMakeLists.txt), which KVOR_TEST_DPI
// names where it is not 96.
TEST_F(ListsWindow, LaidOutAtTheScreensDpi) {
    const char* expected = std::getenv("KVOR_TEST_DPI");
    const int dpi = forms::win32::ScreenDpi();
    EXPECT_EQ(dpi, expected != nullptr ? std::atoi(expected) : 96);
    EXPECT_EQ(WindowOf(*ListsForm).Dpi(), dpi);
    ExpectLaidOutAt(dpi);
}

// Moved to screens at 125 %, 150 % and 200 %, and back, the window takes the size of each.
TEST_F(ListsWindow, LaidOutAgainAfterAMoveToAScreenOfAnotherDpi) {
    for (const int dpi : {120, 144, 192, forms::win32::ScreenDpi()}) {
        RECT frame;
        GetWindowRect(Window(), &frame);
        RECT suggested{frame.left, frame.top, frame.left + Scaled(650, dpi),
                       frame.top + Scaled(520, dpi)};
        SendMessageW(Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        ProcessMessages();
        ASSERT_EQ(WindowOf(*ListsForm).Dpi(), dpi);
        ExpectLaidOutAt(dpi);
    }
}

}  // namespace
}  // namespace kvor::test_support
