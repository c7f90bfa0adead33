#include "platform/forms/application.h"

#include <cstdio>

#include <QEventLoop>
#include <QFile>

#include "platform/forms/application_title.h"

namespace kvor::forms {
namespace {

QString CurrentExceptionMessage() {
    try {
        throw;
    } catch (const std::exception& error) {
        // Messages come from the system (strerror and the like) in the locale's encoding.
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

}  // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(ApplicationTitle(argc > 0 ? QFile::decodeName(argv[0]) : QString())) {
    // The program ends when the main form closes, whatever other windows are open; Qt's own
    // rule (the last window closed) must not end it early or late.
    setQuitOnLastWindowClosed(false);
}

Application::~Application() {
    DestroyForms();
}

void Application::Adopt(std::unique_ptr<TForm> form, std::function<void()> forget) {
    if (main_form_ == nullptr) {
        main_form_ = form.get();
    }
    forms_.push_back({std::move(form), std::move(forget)});
}

int Application::Run() {
    if (main_form_ != nullptr && main_form_->isVisible()) {
        QEventLoop loop;
        connect(main_form_, &TForm::Closed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    for (const OwnedForm& owned : forms_) {
        if (owned.form.get() != main_form_) {
            owned.form->close();
        }
    }
    return 0;
}

void Application::HandleCurrentException() {
    const QString message = WithFullStop(CurrentExceptionMessage());
    error_box_(title_, message);
}

void Application::DestroyForms() {
    main_form_ = nullptr;
    // Last created, first destroyed.
    while (!forms_.empty()) {
        OwnedForm owned = std::move(forms_.back());
        forms_.pop_back();
        owned.forget();
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException();
        return false;
    }
}

Application* Application::Instance() {
    return qobject_cast<Application*>(instance());
}

void HandleException() {
    if (Application* application = Application::Instance()) {
        application->HandleCurrentException();
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(WithFullStop(CurrentExceptionMessage())));
}

}  // namespace kvor::forms
