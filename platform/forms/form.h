// The form: a window made from its definition, over QWidget.
#pragma once

#include <functional>
#include <map>

#include <QString>
#include <QWidget>

#include "platform/forms/definition_error.h"
#include "platform/forms/form_definition.h"
#include "platform/forms/published.h"

namespace kvor::forms {

class TButton;

// A window with a fixed dialog border: no resizing, no minimise or maximise button, the close
// box kept, no icon. Its caption, size, position, colours, font and controls come from its
// definition. Enter presses the default button unless the focused control takes Enter itself;
// Esc does nothing (there is no cancel button). Closing it hides it and emits Closed(); the
// application decides whether that ends the program. Assistive technology sees it as a window
// named by its caption.
//
// A form class derives from TForm, names its definition, and calls Publish() at the end of
// its constructor.
class TForm : public QWidget {
    Q_OBJECT

  public:
    ~TForm() override;

    // Shows the window and brings it to the front; a window already shown comes to the front.
    void Show();

    const FormDefinition& Definition() const { return definition_; }

  signals:
    void Closed();

  protected:
    // Reads the definition at `definition_path` and makes the window and its controls, not
    // yet shown. Throws DefinitionError.
    explicit TForm(const QString& definition_path);

    // Binds the published fields and handlers to the definition's controls and events, by
    // name, in one step; then runs the OnCreate handler and shows the window if its definition
    // makes it visible. Throws DefinitionError naming a field without a control, a control of
    // the wrong kind for its field, or an event whose handler the form class doesn't publish.
    template <class Form>
    void Publish(const Published<Form>& published);

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    using Handler = std::function<void(QObject* sender)>;
    using Handlers = std::map<QString, Handler>;

    void CheckClassName(const QString& class_name) const;
    QWidget* Control(const QString& name) const;
    [[noreturn]] void FailWrongKind(const QString& field, const QString& kind) const;
    void BindEventsAndCreate(const Handlers& handlers);
    void MakeControls();
    void PlaceAlignedControls();

    FormDefinition definition_;
    std::map<QString, QWidget*> controls_;  // owned by the form as their Qt parent
    TButton* default_button_ = nullptr;
};

template <class Form>
void TForm::Publish(const Published<Form>& published) {
    auto& form = static_cast<Form&>(*this);
    CheckClassName(QString::fromLatin1(published.class_name));
    for (const auto& field : published.fields) {
        if (!field.bind(form, Control(field.name))) {
            FailWrongKind(field.name, field.kind);
        }
    }
    Handlers handlers;
    for (const auto& handler : published.handlers) {
        handlers.emplace(
            QString::fromLatin1(handler.name),
            [&form, method = handler.method](QObject* sender) { (form.*method)(sender); });
    }
    BindEventsAndCreate(handlers);
}

}  // namespace kvor::forms
