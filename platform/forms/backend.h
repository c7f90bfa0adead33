// What a backend of the window layer (Qt, Win32) provides. The layer's public classes and its
// core hold the names, the bindings and every rule that does not depend on the toolkit (the
// focus order, titles, resources, lines, errors); a backend makes the real windows and carries
// the calls. Each backend defines the two Make... functions below, in files of the same names
// in qt/ and win32/ (application_backend.cpp, form_window.cpp), and exactly one backend is
// linked into a program.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/desktop.h"

#include "platform/colour.h"

namespace kvor::forms {

class TForm;

// The window of one form, with its controls.
class FormBackend {
  public:
    virtual ~FormBackend() = default;

    // Shows the window and brings it to the front; a window already shown comes to the front.
    virtual void Show() = 0;
    // Closes the window as its close box does: it is hidden, and the backend then calls
    // TForm::NotifyClosed.
    virtual void Close() = 0;
    virtual bool Visible() const = 0;
};

// What shows a control: told by the control whenever the program changes what it shows, it
// reads the control's state back (TControl: shown, enabled; TLabel: caption; TMemo: lines;
// TComboBox: items, chosen item; TProgressBar: position; TPaintBox: picture).
class ControlView {
  public:
    virtual ~ControlView() = default;

    virtual void Update() = 0;
    // Gives the control's widget or window the keyboard focus (TControl::SetFocus, which has
    // checked that the control can take it).
    virtual void Focus() = 0;
};

// The field behind a TEdit.
class EditBackend {
  public:
    virtual ~EditBackend() = default;

    // 8-bit text, one byte per character; UTF-8 in a window whose definition is "unicode".
    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
    virtual Rgb Color() const = 0;
    virtual void SetColor(Rgb colour) = 0;
};

// The toolkit's application object and its event loop.
class ApplicationBackend {
  public:
    virtual ~ApplicationBackend() = default;

    // The application's title, made from the executable's file name: without its folder, cut
    // at its first full stop, every character after the first lower-cased.
    virtual const std::string& Title() const = 0;

    // Runs the event loop until Quit is called. An exception that leaves an event handler of
    // the toolkit goes to HandleException (exception_handler.h), and the loop goes on.
    virtual void RunUntilQuit() = 0;
    virtual void Quit() = 0;

    // Shows `message` under `title` with the error icon and one OK button; the program's
    // windows don't respond until OK is pressed.
    virtual void ShowErrorBox(const std::string& title, const std::string& message) = 0;

    // The system's message box (desktop.h), modal for the program's windows.
    virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;

    // The system's dialog for choosing a file to open (Windows: the common item dialog);
    // nothing when the user cancels it.
    virtual std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) = 0;

    // Opens a file with the program the system has for its kind, or a folder in the system's
    // file manager; throws std::runtime_error, naming the path, when that fails.
    virtual void OpenWithSystem(const std::string& path) = 0;

    // Runs `work` on the thread of the event loop, soon, in the order posted. Callable from
    // any thread. Work posted after Quit may never run.
    virtual void Post(std::function<void()> work) = 0;
};

// Sets up the toolkit for the program at `executable_path` (argv[0]). The toolkit gets no
// other argument: the program takes no command line.
std::unique_ptr<ApplicationBackend> MakeApplicationBackend(const char* executable_path);

// Makes the window of `form` from form.Definition(), not yet shown, with every control of
// form.Controls() in the definition's order (from back to front): the caption, the fixed dialog
// border with the close box only, the program's icon, the client size, the position, colours,
// fonts, the tab order of the definition with the focus on its first visible control, Enter
// pressing the default button and Esc the cancel button (with none, Esc does nothing). For each
// TEdit it calls SetBackend; for every control SetView; for each TButton it calls Click() when
// the button is pressed, for each TComboBox UserChose() when the user picks an item, and for a
// window that accepts files form.NotifyFilesDropped() when files are dropped on it. When the
// window closes, it is hidden and the backend calls form.NotifyClosed(). Throws DefinitionError,
// naming the form's path and the control, for a resource that doesn't exist or a picture that
// doesn't decode.
std::unique_ptr<FormBackend> MakeFormBackend(TForm& form);

}  // namespace kvor::forms
