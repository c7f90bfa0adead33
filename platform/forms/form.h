// The form: a window made from its definition, with its controls.
//
// A backend makes the window in MakeFormBackend (backend.h) and reports its closing through
// NotifyClosed; everything else here is the layer's own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/definition_error.h"
#include "platform/forms/form_definition.h"
#include "platform/forms/published.h"

namespace kvor::forms {

class FormBackend;

// A window with a fixed dialog border: no resizing, no minimise or maximise button, the close box
// kept, the program's icon. Its caption, size, position, colours, font and controls come from its
// definition. Enter presses the default button unless the focused control takes Enter itself; Esc
// does nothing (there is no cancel button). Closing it hides it; the application decides whether
// that ends the program.
//
// A form class derives from TForm, names its definition, and calls Publish() at the end of
// its constructor.
class TForm : public TObject {
  public:
    ~TForm() override;

    // Shows the window and brings it to the front; a window already shown comes to the front.
    void Show();
    // Closes the window, as its close box does.
    void Close();
    bool Visible() const;

    const FormDefinition& Definition() const { return definition_; }

    // The controls, in the order of the definition.
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }

    // Called by the backend once the window has closed and is hidden.
    void NotifyClosed();
    // Called by the backend when files are dropped on a window whose definition accepts them:
    // they become DroppedFiles(), and the OnDropFiles handler runs.
    void NotifyFilesDropped(std::vector<std::string> paths);
    // The files (UTF-8 paths) of the last drop, for the OnDropFiles handler.
    const std::vector<std::string>& DroppedFiles() const { return dropped_files_; }

    // What closing the window does besides hiding it; the application sets it.
    void SetOnClosed(std::function<void()> on_closed) { on_closed_ = std::move(on_closed); }

  protected:
    // Reads the definition in the resource `definition_name` and makes the window and its
    // controls, not yet shown. Throws DefinitionError.
    explicit TForm(std::string_view definition_name);
    explicit TForm(FormDefinition definition);

    // Binds the published fields and handlers to the definition's controls and events, by
    // name, in one step; then runs the OnCreate handler and shows the window if its definition
    // makes it visible. Throws DefinitionError naming a field without a control, a control of
    // the wrong kind for its field, or an event whose handler the form class doesn't publish.
    template <class Form>
    void Publish(const Published<Form>& published);

  private:
    friend struct BackendAccess;  // backend_access.h, for the backends' test seams

    using Handler = std::function<void(TObject* sender)>;
    using Handlers = std::map<std::string, Handler, std::less<>>;

    void CheckClassName(std::string_view class_name) const;
    TControl& Control(std::string_view name) const;
    [[noreturn]] void FailWrongKind(std::string_view field, std::string_view kind) const;
    void BindEventsAndCreate(const Handlers& handlers);

    FormDefinition definition_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::unique_ptr<FormBackend> backend_;
    std::function<void()> on_closed_;
    std::function<void()> on_drop_files_;
    std::vector<std::string> dropped_files_;
};

template <class Form>
void TForm::Publish(const Published<Form>& published) {
    auto& form = static_cast<Form&>(*this);
    CheckClassName(published.class_name);
    Handlers handlers;
    for (const auto& member : published.members) {
        if (member.handler != nullptr) {
            handlers.emplace(member.name, [&form, method = member.handler](TObject* sender) {
                (form.*method)(sender);
            });
        } else if (!member.bind(form, Control(member.name))) {
            FailWrongKind(member.name, member.kind);
        }
    }
    BindEventsAndCreate(handlers);
}

}  // namespace kvor::forms
