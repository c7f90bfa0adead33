// The application object: set up first, it creates the forms, runs the event loop until the
// main form closes, and reports exceptions that leave event handlers.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QString>

#include "platform/forms/error_box.h"
#include "platform/forms/form.h"

namespace kvor::forms {

class Application : public QApplication {
    Q_OBJECT

  public:
    // Takes the title from the executable's name in argv[0] (see ApplicationTitle).
    Application(int& argc, char** argv);
    ~Application() override;

    // Creates a form of class Form and sets `reference` to it; the application owns it until
    // the end. The first form created becomes the main form. Throws what the form's creation
    // throws (DefinitionError), and then owns nothing new.
    template <class Form>
    void CreateForm(Form*& reference);

    // Runs the event loop until the main form closes, then closes every other form. Returns
    // the process's exit code, 0. Returns at once when there is no main form or it is closed.
    int Run();

    const QString& Title() const { return title_; }
    TForm* MainForm() const { return main_form_; }

    // The default exception handler, for use inside a catch block: shows the exception's
    // message, with a full stop added by WithFullStop, in the error box under the title, and
    // returns, so that the program goes on.
    void HandleCurrentException();

    // Replaces the error box, which shows the messages of HandleCurrentException.
    void SetErrorBox(ErrorBox box) { error_box_ = std::move(box); }

    // Destroys every form and forgets the main form, clearing the references CreateForm set.
    void DestroyForms();

    // A net for exceptions thrown by event handlers (form handlers are already guarded).
    bool notify(QObject* receiver, QEvent* event) override;

    // The running application, or nullptr when the running QApplication is not one of these.
    static Application* Instance();

  private:
    void Adopt(std::unique_ptr<TForm> form, std::function<void()> forget);

    struct OwnedForm {
        std::unique_ptr<TForm> form;
        std::function<void()> forget;  // clears the reference that CreateForm set
    };

    QString title_;
    ErrorBox error_box_ = ShowErrorBox;
    std::vector<OwnedForm> forms_;
    TForm* main_form_ = nullptr;
};

// Hands the exception being handled (call it inside a catch block) to the running
// Application's default exception handler; without one, writes the message to stderr.
void HandleException();

template <class Form>
void Application::CreateForm(Form*& reference) {
    auto form = std::make_unique<Form>();
    Form* created = form.get();
    Adopt(std::move(form), [&reference] { reference = nullptr; });
    reference = created;
}

}  // namespace kvor::forms
