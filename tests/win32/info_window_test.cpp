// The info window on Win32: non-modal, one window however often it is shown, hidden by its
// close box, and the help text read-only with a vertical scroll bar.
#include "window_test_support.h"

namespace kvor::test_support {
namespace {

using InfoWindow = WindowTest;

BOOL CALLBACK CountInfoWindow(HWND window, LPARAM counter) {
    if (WindowText(window) == "KVOR - Info") {
        ++*reinterpret_cast<int*>(counter);
    }
    return TRUE;
}

int CountInfoWindows() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountInfoWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(InfoWindow, InfoShowsOneNonModalWindowInFront) {
    FreloForm->Button1->Click();
    EXPECT_TRUE(IsWindowVisible(Info()));
    EXPECT_TRUE(IsWindowEnabled(Main())) << "not modal";
    SetActiveWindow(Main());
    FreloForm->Button1->Click();
    EXPECT_EQ(CountInfoWindows(), 1);
    EXPECT_EQ(GetActiveWindow(), Info()) << "a second Info brings it to the front";
}

TEST_F(InfoWindow, CloseBoxHidesItAndShowingAgainKeepsItsScrolling) {
    FreloForm->Button1->Click();
    const HWND memo = HandleOf(*Form1->Memo1);
    SendMessageW(memo, EM_LINESCROLL, 0, 10);
    const LRESULT first_line = SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0);
    ASSERT_GT(first_line, 0);

    SendMessageW(Info(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ProcessMessages();
    EXPECT_FALSE(IsWindowVisible(Info()));
    EXPECT_TRUE(IsWindow(Info())) << "hidden, not destroyed";
    EXPECT_TRUE(IsWindowVisible(Main())) << "the program goes on";
    EXPECT_EQ(GetActiveWindow(), Main());

    FreloForm->Button1->Click();
    EXPECT_TRUE(IsWindowVisible(Info()));
    EXPECT_EQ(SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0), first_line);
}

TEST_F(InfoWindow, HelpTextReadOnlyWrappedWithAVerticalScrollBar) {
    FreloForm->Button1->Click();
    const HWND memo = HandleOf(*Form1->Memo1);
    const LONG style = GetWindowLongW(memo, GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_FALSE(style & ES_AUTOHSCROLL) << "long lines wrap";

    RECT client, box;
    GetClientRect(Info(), &client);
    box = ChildRect(memo);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, client.right);
    EXPECT_EQ(box.bottom, client.bottom);

    const std::string text = WindowText(memo);
    EXPECT_EQ(text.rfind("KVOR je program koji kontrolise ispravnost \r\n", 0), 0u);
    std::size_t lines = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        ++lines;
    }
    EXPECT_EQ(lines, 63u);
    EXPECT_EQ(SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the top first";
    EXPECT_EQ(GetFocus(), memo);

    PressKey(memo, 'X');
    PressKey(memo, VK_RETURN);
    PressKey(memo, VK_BACK);
    EXPECT_EQ(WindowText(memo), text) << "typing changes nothing";
    EXPECT_TRUE(IsWindowVisible(Info())) << "Enter and Esc leave it open";
}

}  // namespace
}  // namespace kvor::test_support
