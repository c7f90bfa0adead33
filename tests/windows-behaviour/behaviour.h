// A window's behaviour as data: a story of steps and checks, run against the real windows of
// whichever backend the test is built with, through that backend's FormDriver.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "tests/windows-behaviour/form_driver.h"

namespace kvor::forms {
class TForm;
}

namespace kvor::behaviour {

// One step or check. `form` names the form by its definition's name; empty: the first form
// of the run (the one the story is about).
struct Action {
    enum class Kind {
        kFocus,
        kType,
        kPress,
        kClick,
        kClickByCode,  // TButton::Click, as the program's own code presses a hidden button
        kPaste,
        kShowForm,
        kWriteFile,  // a file in the working folder, for the batch check
        kExpectText,
        kExpectSelected,
        kExpectColour,  // drawn, and the one TEdit::Color reports
        kExpectVisible,
        kExpectReadOnly,
        kExpectFocus,
        kExpectShown,
        kExpectErrorBox,  // the error boxes so far: none when `text` is empty, else one with
                          // the application's title whose message is `text`
        kExpectFile,      // the file's bytes; "(missing)" for no file
    };
    Kind kind = Kind::kExpectText;
    std::string control;
    std::string text;
    Key key = Key::kEnter;
    Rgb colour{};
    bool flag = false;
    std::string form;
};

Action Focus(std::string control);
Action Type(std::string control, std::string text);
Action Press(Key key);
Action Click(std::string control);
Action ClickByCode(std::string control);
Action Paste(std::string control, std::string text);
Action ShowForm(std::string form);
Action WriteFile(std::string name, std::string bytes);
Action ExpectText(std::string control, std::string text);
Action ExpectSelected(std::string control, std::string text);
Action ExpectColour(std::string control, Rgb colour);
Action ExpectVisible(std::string control, bool visible);
Action ExpectReadOnly(std::string control, bool read_only);
Action ExpectFocus(std::string control);
Action ExpectShown(std::string form, bool shown);
Action ExpectNoErrorBox();
Action ExpectErrorBox(std::string message);
Action ExpectFile(std::string name, std::string bytes);

struct Behaviour {
    const char* story;
    std::vector<Action> actions;
};

// Runs one story on `forms` (made and shown by the caller; the first is the one the story is
// about) in a fresh working folder, recording the error boxes; reports each failed check to
// GoogleTest with the story and the step.
void RunBehaviour(const Behaviour& behaviour, const std::vector<forms::TForm*>& forms);

}  // namespace kvor::behaviour
