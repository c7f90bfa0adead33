// A window's behaviour as data: a story of steps and checks, run against the real windows of
// whichever backend the test is built with, through that backend's FormDriver.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/forms/desktop.h"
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
        kPressMnemonic,  // Alt and the letter `text`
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
        kExpectErrorBox,    // the error boxes so far: none when `text` is empty, else one with
                            // the application's title whose message is `text`
        kExpectFile,        // the file's bytes; "(missing)" for no file
        kChoose,            // an item of a drop-down list, as the user picks it
        kChooseAt,          // the same, by its place in the list: `index`, from 0
        kDropFiles,         // `items` dropped on the window
        kAnswerFileDialog,  // what the file dialogs answer from now on: `text`, or none
        kAnswerQuestions,   // what the question boxes answer from now on
        kWaitForText,       // until the control's text holds `text`, or a time-out
        kExpectMessage,  // the last message box: of kind `message_kind`, its text holding `text`;
                         // with an empty `text`, that there was none
        kExpectEnabled,
        kExpectItems,  // a drop-down list's items
        kExpectAccessibleName,
        kExpectFiles,   // the working folder's files, sorted (no temporary one left)
        kExpectOpened,  // the last path handed to the system's opener; "" for none
    };
    Kind kind = Kind::kExpectText;
    std::string control;
    std::string text;
    Key key = Key::kEnter;
    Rgb colour{};
    bool flag = false;
    std::string form;
    std::vector<std::string> items;
    int index = 0;
    forms::MessageKind message_kind = forms::MessageKind::kError;
    forms::MessageAnswer answer = forms::MessageAnswer::kNo;
};

// In the texts and paths of the actions below, kFolder stands for the story's working folder,
// as an absolute UTF-8 path ending with a separator: "{folder}Radnici.txt".
inline constexpr const char* kFolder = "{folder}";
// And kWorkingFolder for the folder itself, without the separator at its end.
inline constexpr const char* kWorkingFolder = "{working folder}";

Action Focus(std::string control);
Action Type(std::string control, std::string text);
Action Press(Key key);
Action PressMnemonic(char letter);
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
Action Choose(std::string control, std::string item);
Action ChooseAt(std::string control, int index);
Action DropFiles(std::vector<std::string> paths);
Action AnswerFileDialog(std::string path);
Action AnswerQuestions(forms::MessageAnswer answer);
Action WaitForText(std::string control, std::string text);
Action ExpectMessage(forms::MessageKind kind, std::string text);
Action ExpectNoMessage();
Action ExpectEnabled(std::string control, bool enabled);
Action ExpectItems(std::string control, std::vector<std::string> items);
Action ExpectAccessibleName(std::string control, std::string name);
Action ExpectFiles(std::vector<std::string> names);
Action ExpectOpened(std::string path);

struct Behaviour {
    const char* story;
    std::vector<Action> actions;
};

// Runs one story on `forms` (made and shown by the caller; the first is the one the story is
// about) in a fresh working folder, recording the error boxes; reports each failed check to
// GoogleTest with the story and the step.
void RunBehaviour(const Behaviour& behaviour, const std::vector<forms::TForm*>& forms);

}  // namespace kvor::behaviour
