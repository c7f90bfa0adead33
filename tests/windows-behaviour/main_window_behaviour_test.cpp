// The program's two windows as a person uses them, written once and run against the backend
// that the test is built with (Qt on Linux, Win32 under Wine): Enter, Esc, the tab order, the
// result's colours, a paste, the hidden batch button, the error box and the info window.
#include <cerrno>

#include <gtest/gtest.h>

#include "apps/kvor/Main.h"
#include "apps/kvor/Unit1.h"
#include "platform/colour.h"
#include "platform/forms/application.h"
#include "platform/forms/error_box.h"
#include "platform/io/io_error.h"
#include "tests/windows-behaviour/behaviour.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kvor::behaviour {
namespace {

// Both entries have 13 digits, so the invalid one fails for what it says and not for its length.
// The story with a blank after the number covers the wrong length.
const std::string kValid = "0101990000000";
const std::string kInvalid = "1234567890123";
// The result field's text before any check. Stories that expect it after a key press show that no
// check ran, as with Enter on Info or Esc on a button.
const std::string kStart = "Rezultat kontrole";
const std::string kYes = "Uneseni KVOR je tacan.";
const std::string kNo = "Uneseni KVOR nije tacan!";

// The error box's message for an input that doesn't exist, in the system's words.
std::string NoSuchFile(const std::string& name) {
#ifdef _WIN32
    // Each system numbers its errors in its own way: the Win32 code for a missing file on Windows,
    // errno's value elsewhere. The code has to be of the kind that IoError turns into words on
    // that system.
    const int code = ERROR_FILE_NOT_FOUND;
#else
    const int code = ENOENT;
#endif
    // The expected text is built with the program's own IoError and WithFullStop, so it follows
    // the system's wording and language. The story therefore checks which error is shown and for
    // which file, not the wording itself.
    return forms::WithFullStop(IoError(FileOperation::kOpenForReading, name, code).what());
}

// Type replaces what the entry holds: after kInvalid, typing kValid turns the result yellow again.
// Button2 is hidden, so its stories press it with ClickByCode and not as a user would. In the
// report every line of the input counts, the blank one too: it becomes entry 3 and the second bad
// one, so it ends in "( 2)", while the valid line after it is entry 4 and has no mark.
std::vector<Behaviour> MainWindowBehaviour() {
    return {
        {"starts empty, the focus on the entry, the batch button hidden",
         {ExpectFocus("Edit1"), ExpectText("Edit1", ""), ExpectText("Edit2", kStart),
          ExpectReadOnly("Edit1", false), ExpectReadOnly("Edit2", true),
          ExpectColour("Edit2", kSilver), ExpectColour("Edit1", kWhite),
          ExpectVisible("Button2", false), ExpectShown("Form1", false)}},
        {"valid, Enter in the entry: yellow, the entry and the focus kept",
         {Type("Edit1", kValid), Press(Key::kEnter), ExpectText("Edit2", kYes),
          ExpectColour("Edit2", kYellow), ExpectText("Edit1", kValid), ExpectFocus("Edit1")}},
        {"invalid, Enter in the entry: red",
         {Type("Edit1", kInvalid), Press(Key::kEnter), ExpectText("Edit2", kNo),
          ExpectColour("Edit2", kRed), ExpectFocus("Edit1")}},
        {"keypad Enter in the result field presses the default button",
         {Type("Edit1", kValid), Focus("Edit2"), Press(Key::kKeypadEnter),
          ExpectText("Edit2", kYes), ExpectColour("Edit2", kYellow), ExpectFocus("Edit2")}},
        {"click on Kontrola, the focus moves to it",
         {Type("Edit1", kValid), Click("BConfirm"), ExpectText("Edit2", kYes),
          ExpectColour("Edit2", kYellow), ExpectFocus("BConfirm")}},
        {"empty entry, click on Kontrola: red",
         {Click("BConfirm"), ExpectText("Edit2", kNo), ExpectColour("Edit2", kRed)}},
        {"a blank after the number is kept, and fails",
         {Type("Edit1", kValid + ' '), Press(Key::kEnter), ExpectText("Edit2", kNo),
          ExpectText("Edit1", kValid + ' ')}},
        {"the result turns red and yellow again",
         {Type("Edit1", kValid), Press(Key::kEnter), ExpectColour("Edit2", kYellow),
          Type("Edit1", kInvalid), Press(Key::kEnter), ExpectColour("Edit2", kRed),
          Type("Edit1", kValid), Press(Key::kEnter), ExpectColour("Edit2", kYellow),
          Type("Edit1", ""), Press(Key::kEnter), ExpectColour("Edit2", kRed)}},
        {"Enter on a focused Info presses Info, not the default button",
         {Type("Edit1", kInvalid), Focus("Button1"), Press(Key::kEnter), ExpectShown("Form1", true),
          ExpectText("Edit2", kStart)}},
        {"Space presses a focused button",
         {Type("Edit1", kValid), Focus("BConfirm"), Press(Key::kSpace), ExpectText("Edit2", kYes)}},
        {"Esc does nothing, in an edit or on a button",
         {Type("Edit1", kValid), Press(Key::kEscape), Focus("BOk"), Press(Key::kEscape),
          Focus("BConfirm"), Press(Key::kEscape), ExpectShown("", true),
          ExpectText("Edit1", kValid), ExpectText("Edit2", kStart)}},
        {"Tab walks the declared order past the hidden button, selecting an edit's text",
         {Type("Edit1", "123"),
          Press(Key::kTab),
          ExpectFocus("Edit2"),
          ExpectSelected("Edit2", kStart),
          Press(Key::kTab),
          ExpectFocus("BOk"),
          Press(Key::kTab),
          ExpectFocus("BConfirm"),
          Press(Key::kTab),
          ExpectFocus("Button1"),
          Press(Key::kTab),
          ExpectFocus("Edit1"),
          ExpectSelected("Edit1", "123"),
          Press(Key::kShiftTab),
          ExpectFocus("Button1"),
          Press(Key::kShiftTab),
          ExpectFocus("BConfirm"),
          Press(Key::kShiftTab),
          ExpectFocus("BOk"),
          Press(Key::kShiftTab),
          ExpectFocus("Edit2"),
          Press(Key::kShiftTab),
          ExpectFocus("Edit1"),
          ExpectText("Edit1", "123")}},
        {"a spreadsheet cell pasted: the number without its line break, yellow",
         {Paste("Edit1", kValid + "\r\n"), ExpectText("Edit1", kValid), Press(Key::kEnter),
          ExpectText("Edit2", kYes), ExpectColour("Edit2", kYellow)}},
        {"a paste of several lines takes the first",
         {Paste("Edit1", kInvalid + "\nsecond\nthird"), ExpectText("Edit1", kInvalid)}},
        {"the hidden batch button writes the report",
         {WriteFile("KVOR.txt", kValid + "\r\n" + kInvalid + "\r\n\r\n0301990000000\r\n"),
          ClickByCode("Button2"), ExpectNoErrorBox(),
          ExpectFile("KVORr.txt",
                     "    1. 0101990000000\r\n"
                     "    2. 1234567890123 (?) ( 1)\r\n"
                     "    3.  (?) ( 2)\r\n"
                     "    4. 0301990000000\r\n")}},
        {"a missing input: the error box, no report, and the window goes on",
         {ClickByCode("Button2"), ExpectErrorBox(NoSuchFile("KVOR.txt")),
          ExpectFile("KVORr.txt", "(missing)"), ExpectShown("", true), Type("Edit1", kValid),
          Press(Key::kEnter), ExpectText("Edit2", kYes)}},
        {"Info shows the info window in front, and the main window still works",
         {Click("Button1"), ExpectShown("Form1", true), Type("Edit1", kValid), Press(Key::kEnter),
          ExpectText("Edit2", kYes), ExpectShown("Form1", true)}},
    };
}

// FreloForm is the main window with the entry and the result; Form1 is the info window, which
// exists from the start but stays hidden until Button1 is pressed.
class MainWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        forms::Application& application = *forms::Application::Instance();
        // Both windows have to exist before a story begins: pressing Info shows Form1, and the
        // first story already asks whether it is hidden.
        application.CreateForm(FreloForm);
        application.CreateForm(Form1);
    }
    void TearDown() override { forms::Application::Instance()->DestroyForms(); }
};

TEST_F(MainWindow, BehavesAsTheTableSays) {
    for (const Behaviour& behaviour : MainWindowBehaviour()) {
        // The windows that GoogleTest's own SetUp made are put away before the first story, and
        // those of the last story are left for its closing TearDown. Without new windows, a colour
        // or an entry from one story would be the next one's start.
        TearDown();
        SetUp();
        // The two pointers are read after SetUp, so they lead to the new windows. The steps name
        // the info window as "Form1" and the main window by an empty name.
        RunBehaviour(behaviour, {FreloForm, Form1});
    }
}

}  // namespace
}  // namespace kvor::behaviour
