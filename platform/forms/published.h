// What a form class publishes to its window definition: control fields and event handlers,
// each under its name.
#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QString>
#include <QWidget>

namespace kvor::forms {

// A field that receives the definition's control of the same name. The control's kind must
// be the field's: a TButton field takes only a TButton.
template <class Form>
struct PublishedField {
    template <class Control>
    PublishedField(const char* field_name, Control* Form::*member)
        : name(QString::fromLatin1(field_name)),
          kind(QString::fromLatin1(Control::kKind)),
          bind([member](Form& form, QWidget* widget) {
              auto* control = qobject_cast<Control*>(widget);
              if (control == nullptr) {
                  return false;
              }
              form.*member = control;
              return true;
          }) {}

    QString name;
    QString kind;
    std::function<bool(Form&, QWidget*)> bind;  // false: the control is of another kind
};

// An event handler that the definition's events name. It takes the control (or the form)
// that raised the event.
template <class Form>
struct PublishedHandler {
    const char* name;
    void (Form::*method)(QObject* Sender);
};

template <class Form>
struct Published {
    const char* class_name;  // must be the definition's "class"
    std::vector<PublishedField<Form>> fields;
    std::vector<PublishedHandler<Form>> handlers;
};

}  // namespace kvor::forms
