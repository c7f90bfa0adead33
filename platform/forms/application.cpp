#include "platform/forms/application.h"

#include <cstdio>
#include <exception>

#include "platform/forms/backend.h"
#include "platform/forms/exception_handler.h"

namespace kvor::forms {
namespace {

Application* running = nullptr;

std::string CurrentExceptionMessage() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace

Application::Application(int argc, char** argv)
    : backend_(MakeApplicationBackend(argc > 0 ? argv[0] : "")) {
    running = this;
}

Application::~Application() {
    DestroyForms();
    running = nullptr;
}

const std::string& Application::Title() const {
    return backend_->Title();
}

void Application::Adopt(std::unique_ptr<TForm> form, std::function<void()> forget) {
    if (main_form_ == nullptr) {
        main_form_ = form.get();
    }
    forms_.push_back({std::move(form), std::move(forget)});
}

int Application::Run() {
    if (main_form_ != nullptr && main_form_->Visible()) {
        main_form_->SetOnClosed([this] { backend_->Quit(); });
        backend_->RunUntilQuit();
        main_form_->SetOnClosed({});
    }
    for (const OwnedForm& owned : forms_) {
        if (owned.form.get() != main_form_) {
            owned.form->Close();
        }
    }
    return 0;
}

void Application::HandleCurrentException() {
    const std::string message = WithFullStop(CurrentExceptionMessage());
    if (error_box_) {
        error_box_(Title(), message);
    } else {
        backend_->ShowErrorBox(Title(), message);
    }
}

MessageAnswer Application::ShowMessage(const MessageRequest& request) {
    return message_box_ ? message_box_(request) : backend_->ShowMessage(request);
}

std::optional<std::string> Application::ChooseFileToOpen(const FileDialogRequest& request) {
    return file_dialog_ ? file_dialog_(request) : backend_->ChooseFileToOpen(request);
}

void Application::OpenWithSystem(const std::string& path) {
    if (system_opener_) {
        system_opener_(path);
    } else {
        backend_->OpenWithSystem(path);
    }
}

void Application::Post(std::function<void()> work) {
    backend_->Post([work = std::move(work)] {
        try {
            work();
        } catch (...) {
            HandleException();
        }
    });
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

Application* Application::Instance() {
    return running;
}

void HandleException() {
    if (Application* application = Application::Instance()) {
        application->HandleCurrentException();
        return;
    }
    std::fprintf(stderr, "%s\n", WithFullStop(CurrentExceptionMessage()).c_str());
}

}  // namespace kvor::forms
