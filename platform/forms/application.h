// The application object: set up first, it creates the forms, runs the event loop until the
// main form closes, and reports exceptions that leave event handlers.
//
// A backend provides its part through MakeApplicationBackend (backend.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/desktop.h"
#include "platform/forms/error_box.h"
#include "platform/forms/form.h"

namespace kvor::forms {

class ApplicationBackend;

class Application {
  public:
    // Sets up the toolkit with the program's name from argv[0] and nothing else: the program
    // takes no command line. The title comes from that name too (see ApplicationBackend).
    Application(int argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates a form of class Form and sets `reference` to it; the application owns it until
    // the end. The first form created becomes the main form. Throws what the form's creation
    // throws (DefinitionError), and then owns nothing new.
    template <class Form>
    void CreateForm(Form*& reference);

    // Runs the event loop until the main form closes, then closes every other form. Returns
    // the process's exit code, 0. Returns at once when there is no main form or it is closed.
    int Run();

    const std::string& Title() const;
    TForm* MainForm() const { return main_form_; }

    // The default exception handler, for use inside a catch block: shows the exception's
    // message, with a full stop added by WithFullStop, in the error box under the title, and
    // returns, so that the program goes on.
    void HandleCurrentException();

    // Replaces the error box, which shows the messages of HandleCurrentException; an empty one
    // puts back the backend's real box.
    void SetErrorBox(ErrorBox box) { error_box_ = std::move(box); }

    // The desktop's message box, file dialog and opening with the system's program
    // (desktop.h), through the backend or what a test put in place of each.
    MessageAnswer ShowMessage(const MessageRequest& request);
    std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request);
    void OpenWithSystem(const std::string& path);
    // Each replaces its counterpart; an empty one puts back the backend's.
    void SetMessageBox(MessageBoxFunction box) { message_box_ = std::move(box); }
    void SetFileDialog(FileDialogFunction dialog) { file_dialog_ = std::move(dialog); }
    void SetSystemOpener(SystemOpenerFunction opener) { system_opener_ = std::move(opener); }

    // Runs `work` on the thread of the event loop, soon, in the order posted; callable from any
    // thread, so that work done off the window's thread hands its result back to the window.
    // An exception from `work` goes to the default exception handler.
    void Post(std::function<void()> work);

    // Destroys every form and forgets the main form, clearing the references CreateForm set.
    void DestroyForms();

    // The running application, or nullptr.
    static Application* Instance();

  private:
    void Adopt(std::unique_ptr<TForm> form, std::function<void()> forget);

    struct OwnedForm {
        std::unique_ptr<TForm> form;
        std::function<void()> forget;  // clears the reference that CreateForm set
    };

    std::unique_ptr<ApplicationBackend> backend_;
    ErrorBox error_box_;
    MessageBoxFunction message_box_;
    FileDialogFunction file_dialog_;
    SystemOpenerFunction system_opener_;
    std::vector<OwnedForm> forms_;
    TForm* main_form_ = nullptr;
};

template <class Form>
void Application::CreateForm(Form*& reference) {
    auto form = std::make_unique<Form>();
    Form* created = form.get();
    Adopt(std::move(form), [&reference] { reference = nullptr; });
    reference = created;
}

}  // namespace kvor::forms
