// The main window's Win32 side, made as at start-up and driven by window messages: its frame,
// menu, task bar button, controls, fonts, picture and DPI, the real error box and the message
// loop. What a person does with it (keys, tab order, colours, the batch button, the error box)
// is in the table of tests/windows-behaviour, run against both backends.
#include <algorithm>
#include <cstdlib>
#include <span>

#include "platform/colour.h"
#include "platform/forms/resources.h"
#include "platform/forms/win32/picture_decoder.h"
#include "platform/forms/win32/screen_dpi.h"
#include "window_test_support.h"

namespace kvor::test_support {
namespace {

using MainWindow = WindowTest;

std::vector<UINT> WindowMenuCommands(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    std::vector<UINT> commands;
    for (int at = 0; at < GetMenuItemCount(menu); ++at) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID;
        GetMenuItemInfoW(menu, at, TRUE, &item);
        if ((item.fType & MFT_SEPARATOR) == 0) {
            commands.push_back(item.wID);
        }
    }
    return commands;
}

TEST_F(MainWindow, FixedDialogFrameWithTheCloseBoxOnlyAndTheProgramsIcon) {
    for (const HWND window : {Main(), Info()}) {
        SCOPED_TRACE(WindowText(window));
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
        EXPECT_TRUE(style & WS_SYSMENU) << "the close box";
        EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
        EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        // A dialog frame shows only an icon set on the window itself, not the class's.
        EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0) << "title bar icon";
        EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0) << "Alt+Tab icon";
        EXPECT_EQ((std::vector<UINT>{SC_MOVE, SC_CLOSE}), WindowMenuCommands(window));
    }
    // The task bar button is the application window's, the forms' owner.
    const HWND application = GetWindow(Main(), GW_OWNER);
    ASSERT_NE(application, nullptr);
    EXPECT_NE(SendMessageW(application, WM_GETICON, ICON_BIG, 0), 0) << "task bar icon";
}

TEST_F(MainWindow, CaptionsClientSizesAndPositionsOfTheDefinitions) {
    const struct {
        HWND window;
        const char* caption;
        POINT position;
    } windows[] = {{Main(), "KVOR", {237, 140}}, {Info(), "KVOR - Info", {399, 250}}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.caption);
        EXPECT_EQ(WindowText(w.window), w.caption);
        RECT client;
        GetClientRect(w.window, &client);
        EXPECT_EQ(client.right, 286);
        EXPECT_EQ(client.bottom, 197);
        RECT frame;
        GetWindowRect(w.window, &frame);
        EXPECT_EQ(frame.left, w.position.x);
        EXPECT_EQ(frame.top, w.position.y);
    }
}

TEST_F(MainWindow, TaskBarButtonCarriesTheApplicationTitle) {
    // The forms are owned by the hidden application window, so the task bar shows that
    // window's one button, labelled with the title the executable's name gives.
    const HWND application = GetWindow(Main(), GW_OWNER);
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(GetWindow(Info(), GW_OWNER), application);
    EXPECT_EQ(App().Title(), "win32_forms_test");
    EXPECT_EQ(WindowText(application), App().Title());
    EXPECT_EQ(GetWindow(application, GW_OWNER), nullptr);
    EXPECT_FALSE(GetWindowLongW(application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    for (const HWND form : {Main(), Info()}) {
        EXPECT_FALSE(GetWindowLongW(form, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    }
    EXPECT_EQ((std::vector<UINT>{SC_MOVE, SC_CLOSE}), WindowMenuCommands(application));
}

TEST_F(MainWindow, ControlsWhereTheDefinitionPutsThem) {
    const struct {
        const forms::TControl* control;
        RECT rect;  // left, top, right, bottom; labels size themselves to their text
    } controls[] = {
        {FreloForm->Edit1, {136, 56, 273, 80}},     {FreloForm->Edit2, {16, 96, 273, 123}},
        {FreloForm->BOk, {16, 136, 96, 166}},       {FreloForm->BConfirm, {104, 136, 184, 166}},
        {FreloForm->Button1, {192, 136, 272, 166}}, {FreloForm->Button2, {160, 168, 273, 193}},
        {FreloForm->Label1, {80, 24, -1, -1}},      {FreloForm->Label2, {24, 64, -1, -1}},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control->Name());
        const RECT rect = ChildRect(HandleOf(*c.control));
        EXPECT_EQ(rect.left, c.rect.left);
        EXPECT_EQ(rect.top, c.rect.top);
        if (c.rect.right >= 0) {
            EXPECT_EQ(rect.right, c.rect.right);
            EXPECT_EQ(rect.bottom, c.rect.bottom);
        } else {
            EXPECT_GT(rect.right - rect.left, 40);
            EXPECT_GT(rect.bottom - rect.top, 8);
        }
    }
    EXPECT_FALSE(IsWindowVisible(HandleOf(*FreloForm->Button2)));
    EXPECT_EQ(HandleOf(*FreloForm->Image1), nullptr) << "the picture is the background";
}

TEST_F(MainWindow, FontsByNameAtTheirCharacterHeights) {
    const struct {
        const forms::TControl* control;
        const wchar_t* family;
        int height;
        bool bold;
    } fonts[] = {
        {FreloForm->Label1, L"Verdana", 15, true},
        {FreloForm->Label2, L"Verdana", 13, false},
        {FreloForm->Edit1, L"Verdana", 13, true},
        {FreloForm->Edit2, L"Times New Roman", 16, true},
        {FreloForm->BOk, L"System", 13, false},
        {FreloForm->BConfirm, L"System", 13, false},
        {Form1->Memo1, L"MS Sans Serif", 11, false},
    };
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.control->Name());
        const LOGFONTW font = FontOf(HandleOf(*f.control));
        EXPECT_STREQ(font.lfFaceName, f.family);
        EXPECT_EQ(font.lfHeight, -f.height) << "a character height, without internal leading";
        EXPECT_EQ(font.lfWeight >= FW_BOLD, f.bold);
    }
}

// A picture built into the program, decoded, and its pixels.
class Picture {
  public:
    explicit Picture(std::string_view resource) {
        const std::string_view bytes = *forms::LookUpResource(resource);
        picture_ = forms::win32::DecodePicture(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    int Width() const { return picture_.width; }
    int Height() const { return picture_.height; }
    Rgb At(int x, int y) const {
        const std::uint8_t* p = &picture_.rgb[(std::size_t(y) * picture_.width + x) * 3];
        return Rgb{p[0], p[1], p[2]};
    }

  private:
    forms::win32::RgbPicture picture_;
};

// The client area of the main window at `dpi` shows the picture as at 96 dpi, enlarged: the
// gradient to its last column and row (no black margin, no silver) and the caption in the
// lower-left corner; at 192 dpi the double-size picture's own pixels.
void ExpectThePictureScaledTo(HWND main, int dpi) {
    const Picture design(FreloForm->Image1->Definition().picture);
    const double scale = dpi / 96.0;
    RECT client_rect;
    GetClientRect(main, &client_rect);
    ASSERT_EQ(client_rect.right, MulDiv(286, dpi, 96));
    ASSERT_EQ(client_rect.bottom, MulDiv(197, dpi, 96));
    const int width = client_rect.right;
    const int height = client_rect.bottom;
    const auto expect_design = [&](int x, int y, int tolerance) {
        const Rgb want = design.At(std::min(int(x / scale), 285), std::min(int(y / scale), 196));
        const Rgb got = ScreenPixel(main, x, y);
        EXPECT_TRUE(Near(got, want, tolerance))
            << "device " << x << ", " << y << " is " << testing::PrintToString(got)
            << ", the design's " << testing::PrintToString(want);
    };
    const int tolerance = dpi == 96 ? 2 : 8;
    // Right of every control, and below every visible one.
    for (const int y : {0, 40, height / 2, height - 20, height - 1}) {
        expect_design(width - 1, y, tolerance);
        expect_design(width - 3, y, tolerance);
    }
    for (const int x : {0, 150, width / 2 + 100, width - 1}) {
        expect_design(x, height - 1, tolerance);
        expect_design(x, height - 3, tolerance);
    }
    // The caption: dark letters in the lower-left corner, below the buttons.
    int dark = 0;
    const int caption_top = MulDiv(181, dpi, 96);
    const int caption_bottom = MulDiv(193, dpi, 96);
    const int caption_left = MulDiv(8, dpi, 96);
    const int caption_right = MulDiv(140, dpi, 96);
    RedrawWindow(main, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ProcessMessages();
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    for (int y = caption_top; y < caption_bottom; ++y) {
        for (int x = caption_left; x < caption_right; ++x) {
            const COLORREF colour = GetPixel(screen, origin.x + x, origin.y + y);
            dark += GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 180 ? 1 : 0;
        }
    }
    ReleaseDC(nullptr, screen);
    EXPECT_GT(dark, 150 * dpi * dpi / (96 * 96)) << "dark pixels of the caption";
    if (dpi == 192) {
        const Picture double_size(FreloForm->Image1->Definition().picture_2x);
        ASSERT_EQ(double_size.Width(), 580);
        ASSERT_EQ(double_size.Height(), 404);
        for (const POINT at : {POINT{571, 10}, POINT{30, 370}, POINT{300, 393}}) {
            EXPECT_TRUE(Near(ScreenPixel(main, at.x, at.y), double_size.At(at.x, at.y), 2))
                << at.x << ", " << at.y;
        }
    }
}

// Run under Wine at 96, 144 and 192 dpi (tests/win32/CMakeLists.txt), which KVOR_TEST_DPI
// names where it is not 96.
TEST_F(MainWindow, PictureScaledToTheScreensDpi) {
    const char* expected = std::getenv("KVOR_TEST_DPI");
    const int dpi = forms::win32::ScreenDpi();
    EXPECT_EQ(dpi, expected != nullptr ? std::atoi(expected) : 96);
    ExpectThePictureScaledTo(Main(), dpi);
}

TEST_F(MainWindow, PictureUnscaledFromTheCornerLabelsTransparentFieldsColoured) {
    const Picture picture(FreloForm->Image1->Definition().picture);
    ASSERT_EQ(picture.Width(), 290);
    ASSERT_EQ(picture.Height(), 202);
    const auto picture_at = [&](int x, int y) { return picture.At(x, y); };
    const struct {
        const char* where;
        int x, y;
    } picture_points[] = {
        {"top-left corner", 0, 0},
        {"right edge", 285, 150},
        {"bottom-left, by the text", 60, 190},
        {"Label1's corner, around its letters", 81, 25},
        {"Label2's corner, around its letters", 25, 65},
        {"the hidden button's place", 215, 180},
    };
    for (const auto& p : picture_points) {
        SCOPED_TRACE(p.where);
        const Rgb drawn = ScreenPixel(Main(), p.x, p.y);
        EXPECT_TRUE(Near(drawn, picture_at(p.x, p.y), 2))
            << testing::PrintToString(drawn) << " vs "
            << testing::PrintToString(picture_at(p.x, p.y));
    }
    EXPECT_EQ(ScreenPixel(Main(), 265, 104), kSilver) << "the result field";
    EXPECT_EQ(ScreenPixel(Main(), 265, 70), kWhite) << "the entry field";
}

// Moved to a screen at 150 % and 200 %, the window takes the rectangle Windows suggests and
// grows with its fonts and its picture; moved back, all is as it was.
TEST_F(MainWindow, MovedToAScreenOfAnotherDpiScalesEverything) {
    RECT old_frame;
    GetWindowRect(Main(), &old_frame);
    const LONG old_label_width = ChildRect(HandleOf(*FreloForm->Label1)).right - 80;
    const auto move_to = [&](int dpi, RECT suggested) {
        SendMessageW(Main(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        ProcessMessages();
    };
    const struct {
        int dpi;
        POINT corner;  // of Windows' suggested rectangle
        SIZE client;
        RECT edit1, edit2, confirm, hidden_button;
        int fonts[4];  // Edit1, Edit2, Label1, BOk
    } screens[] = {
        {144,
         {old_frame.left + 30, old_frame.top + 20},
         {429, 296},
         {204, 84, 410, 120},
         {24, 144, 410, 185},
         {156, 204, 276, 249},
         {240, 252, 410, 290},
         {-20, -24, -23, -20}},
        {192,
         {old_frame.left - 20, old_frame.top - 10},
         {572, 394},
         {272, 112, 546, 160},
         {32, 192, 546, 246},
         {208, 272, 368, 332},
         {320, 336, 546, 386},
         {-26, -32, -30, -26}},
        {96,
         {old_frame.left, old_frame.top},
         {286, 197},
         {136, 56, 273, 80},
         {16, 96, 273, 123},
         {104, 136, 184, 166},
         {160, 168, 273, 193},
         {-13, -16, -15, -13}},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.dpi);
        // A rectangle of Windows' own making need not fit the client area to the pixel.
        move_to(s.dpi, {s.corner.x, s.corner.y, s.corner.x + s.client.cx + 3,
                        s.corner.y + s.client.cy + 40});
        RECT frame;
        GetWindowRect(Main(), &frame);
        EXPECT_EQ(frame.left, s.corner.x);
        EXPECT_EQ(frame.top, s.corner.y);
        RECT client;
        GetClientRect(Main(), &client);
        EXPECT_EQ(client.right, s.client.cx);
        EXPECT_EQ(client.bottom, s.client.cy);

        const struct {
            const forms::TControl* control;
            RECT rect;
        } controls[] = {{FreloForm->Edit1, s.edit1},
                        {FreloForm->Edit2, s.edit2},
                        {FreloForm->BConfirm, s.confirm},
                        {FreloForm->Button2, s.hidden_button}};
        for (const auto& c : controls) {
            SCOPED_TRACE(c.control->Name());
            const RECT rect = ChildRect(HandleOf(*c.control));
            EXPECT_EQ(rect.left, c.rect.left);
            EXPECT_EQ(rect.top, c.rect.top);
            EXPECT_EQ(rect.right, c.rect.right);
            EXPECT_EQ(rect.bottom, c.rect.bottom);
        }
        const RECT label = ChildRect(HandleOf(*FreloForm->Label1));
        EXPECT_EQ(label.left, MulDiv(80, s.dpi, 96));
        EXPECT_EQ(label.top, MulDiv(24, s.dpi, 96));
        const LONG label_width = label.right - label.left;
        EXPECT_GT(label_width * 10, old_label_width * s.dpi / 96 * 9) << "sized to its text";
        EXPECT_LT(label_width * 10, old_label_width * s.dpi / 96 * 11) << "sized to its text";

        const forms::TControl* fonted[] = {FreloForm->Edit1, FreloForm->Edit2, FreloForm->Label1,
                                           FreloForm->BOk};
        for (std::size_t at = 0; at < std::size(fonted); ++at) {
            EXPECT_EQ(FontOf(HandleOf(*fonted[at])).lfHeight, s.fonts[at]) << fonted[at]->Name();
        }

        ExpectThePictureScaledTo(Main(), s.dpi);
        EXPECT_EQ(ScreenPixel(Main(), s.edit2.right - 8, s.edit2.top + 8), kSilver)
            << "the result field";
        EXPECT_EQ(ScreenPixel(Main(), s.edit1.right - 8, s.edit1.top + 14), kWhite)
            << "the entry field";
    }
}

// The real box, found while it is open and answered with OK.
struct OpenBox {
    std::string title;
    std::string message;
    bool main_enabled = true;
    bool error_icon = false;
};
OpenBox seen_box;

BOOL CALLBACK FindErrorIcon(HWND child, LPARAM) {
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
        SendMessageW(child, STM_GETICON, 0, 0) ==
            reinterpret_cast<LRESULT>(LoadIconW(nullptr, MAKEINTRESOURCEW(32513)))) {
        seen_box.error_icon = true;  // IDI_ERROR
    }
    return TRUE;
}

void CALLBACK AnswerErrorBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = FindWindowA("#32770", App().Title().c_str());
    if (box == nullptr) {
        return;  // not open yet
    }
    KillTimer(nullptr, timer);
    seen_box.title = WindowText(box);
    seen_box.message = WindowText(GetDlgItem(box, 0xFFFF));
    seen_box.main_enabled = IsWindowEnabled(HandleOf(*FreloForm)) != FALSE;
    EnumChildWindows(box, &FindErrorIcon, 0);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST_F(MainWindow, RealErrorBoxHasTheTitleAndTheErrorIconAndBlocksTheWindows) {
    App().SetErrorBox({});
    seen_box = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &AnswerErrorBox);
    FreloForm->Button2->Click();  // returns once OK is pressed
    KillTimer(nullptr, timer);
    EXPECT_EQ(seen_box.title, "win32_forms_test");
    EXPECT_NE(seen_box.message.find("KVOR.txt"), std::string::npos) << seen_box.message;
    EXPECT_FALSE(seen_box.main_enabled) << "the windows don't respond while it is open";
    EXPECT_TRUE(seen_box.error_icon);
    EXPECT_TRUE(IsWindowEnabled(Main()));
}

void CALLBACK ClickIzlaz(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    PostMessageW(HandleOf(*FreloForm->BOk), BM_CLICK, 0, 0);
}

void CALLBACK GiveUp(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    ADD_FAILURE() << "the main window stayed open";
    PostMessageW(HandleOf(*FreloForm), WM_CLOSE, 0, 0);
}

TEST_F(MainWindow, IzlazEndsTheMessageLoopWithTheInfoWindowOpen) {
    FreloForm->Button1->Click();
    SetTimer(nullptr, 0, 100, &ClickIzlaz);
    const UINT_PTR guard = SetTimer(nullptr, 0, 10000, &GiveUp);
    EXPECT_EQ(App().Run(), 0);
    KillTimer(nullptr, guard);
    EXPECT_FALSE(IsWindowVisible(Main()));
    EXPECT_FALSE(IsWindowVisible(Info()));
}

}  // namespace
}  // namespace kvor::test_support
