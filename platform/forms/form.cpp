#include "platform/forms/form.h"

#include <algorithm>

#include "platform/forms/backend.h"
#include "platform/forms/button.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/definition_error.h"
#include "platform/forms/edit.h"
#include "platform/forms/exception_handler.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/memo.h"
#include "platform/forms/paint_box.h"
#include "platform/forms/progress_bar.h"

namespace kvor::forms {
namespace {

std::unique_ptr<TControl> MakeControl(TForm& form, const ControlDefinition& control) {
    switch (control.kind) {
        case ControlKind::kEdit:
            return std::make_unique<TEdit>(form, control);
        case ControlKind::kButton:
            return std::make_unique<TButton>(form, control);
        case ControlKind::kLabel:
            return std::make_unique<TLabel>(form, control);
        case ControlKind::kImage:
            return std::make_unique<TImage>(form, control);
        case ControlKind::kComboBox:
            return std::make_unique<TComboBox>(form, control);
        case ControlKind::kProgressBar:
            return std::make_unique<TProgressBar>(form, control);
        case ControlKind::kPaintBox:
            return std::make_unique<TPaintBox>(form, control);
        case ControlKind::kMemo:
            break;
    }
    return std::make_unique<TMemo>(form, control);
}

// Every handler runs through here, so that no exception unwinds through the toolkit's own
// frames: the application's default exception handler reports it, and the program goes on.
void CallHandler(const std::function<void(TObject*)>& handler, TObject* sender) {
    try {
        handler(sender);
    } catch (...) {
        HandleException();
    }
}

}  // namespace

TForm::TForm(std::string_view definition_name) : TForm(ReadFormDefinition(definition_name)) {}

TForm::TForm(FormDefinition definition)
    : TObject(definition.name), definition_(std::move(definition)) {
    for (const ControlDefinition& control : definition_.controls) {
        controls_.push_back(MakeControl(*this, control));
    }
    backend_ = MakeFormBackend(*this);
}

// The window goes first: while the toolkit destroys it, it still sends messages that may
// reach the controls, so they are all there until it is gone. (What a control keeps of the
// toolkit, such as an edit's backend, only points at the window's parts and touches none of
// them when it goes.)
TForm::~TForm() {
    backend_.reset();
    controls_.clear();
}

void TForm::Show() {
    backend_->Show();
}

void TForm::Close() {
    backend_->Close();
}

bool TForm::Visible() const {
    return backend_->Visible();
}

void TForm::NotifyClosed() {
    if (on_closed_) {
        on_closed_();
    }
}

void TForm::NotifyFilesDropped(std::vector<std::string> paths) {
    dropped_files_ = std::move(paths);
    if (on_drop_files_) {
        on_drop_files_();
    }
}

void TForm::CheckClassName(std::string_view class_name) const {
    if (definition_.class_name != class_name) {
        throw DefinitionError(definition_.path + ": defines a " + definition_.class_name +
                              ", not a " + std::string(class_name));
    }
}

TControl& TForm::Control(std::string_view name) const {
    const auto found =
        std::find_if(controls_.begin(), controls_.end(),
                     [name](const auto& control) { return control->Name() == name; });
    if (found == controls_.end()) {
        throw DefinitionError(definition_.path + ": field " + Quoted(name) +
                              " has no control of that name");
    }
    return **found;
}

void TForm::FailWrongKind(std::string_view field, std::string_view kind) const {
    throw DefinitionError(definition_.path + ": field " + Quoted(field) + " is a " +
                          std::string(kind) + ", but its control is a " +
                          Control(field).Definition().kind_name);
}

void TForm::BindEventsAndCreate(const Handlers& handlers) {
    const auto handler_for = [&](const EventBinding& event, const std::string& owner) {
        const auto found = handlers.find(event.handler);
        if (found == handlers.end()) {
            throw DefinitionError(definition_.path + ": " + owner + ": handler " +
                                  Quoted(event.handler) + " of " + event.event +
                                  " is not published by " + definition_.class_name);
        }
        return found->second;
    };

    // The definition reader lets through only OnClick on buttons and OnChange on drop-down
    // lists, and OnCreate and OnDropFiles on the window.
    for (const auto& control : controls_) {
        for (const EventBinding& event : control->Definition().events) {
            Handler handler = handler_for(event, "control " + Quoted(control->Name()));
            TControl* sender = control.get();
            auto call = [handler, sender] { CallHandler(handler, sender); };
            if (auto* button = dynamic_cast<TButton*>(sender)) {
                button->SetOnClick(call);
            } else if (auto* list = dynamic_cast<TComboBox*>(sender)) {
                list->SetOnChange(call);
            }
        }
    }
    Handler on_create;
    for (const EventBinding& event : definition_.events) {
        Handler handler = handler_for(event, "window");
        if (event.event == "OnCreate") {
            on_create = handler;
        } else {
            on_drop_files_ = [handler, this] { CallHandler(handler, this); };
        }
    }

    if (on_create) {
        CallHandler(on_create, this);
    }
    if (definition_.visible) {
        Show();
    }
}

}  // namespace kvor::forms
