// What a form class publishes to its window definition: control fields and event handlers,
// each under its own name.
//
// A backend needs nothing here.
#pragma once

#include <functional>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/object.h"

namespace kvor::forms {

// A field that receives the definition's control of the same name (its kind must be the
// field's: a TButton field takes only a TButton), or an event handler that the definition's
// events name, which takes the control (or the form) that raised the event.
template <class Form>
struct PublishedMember {
    template <class Control>
    PublishedMember(const char* member_name, Control* Form::*field)
        : name(member_name), kind(Control::kKindName), bind([field](Form& form, TControl& control) {
              auto* typed = dynamic_cast<Control*>(&control);
              if (typed == nullptr) {
                  return false;
              }
              form.*field = typed;
              return true;
          }) {}

    PublishedMember(const char* member_name, void (Form::*method)(TObject* Sender))
        : name(member_name), handler(method) {}

    const char* name;
    const char* kind = nullptr;                  // fields only
    std::function<bool(Form&, TControl&)> bind;  // fields: false for a control of another kind
    void (Form::*handler)(TObject* Sender) = nullptr;  // handlers only
};

template <class Form>
struct Published {
    const char* class_name;  // must be the definition's "class"
    std::vector<PublishedMember<Form>> members;
};

}  // namespace kvor::forms

// Everything a form class publishes, each field and handler under its own member's name and
// the whole under the class's own name, so that no name can disagree with what it names:
//   KVOR_PUBLISHED(TForm1, Memo1)
// gives Published<TForm1>{"TForm1", {{"Memo1", &TForm1::Memo1}}}.
#define KVOR_PUBLISHED(Form, ...)                   \
    ::kvor::forms::Published<Form> {                \
#Form, {                                    \
            KVOR_FOR_EACH_MEMBER(Form, __VA_ARGS__) \
        }                                           \
    }

#define KVOR_PUBLISH(Form, member) ::kvor::forms::PublishedMember<Form>(#member, &Form::member)

// KVOR_PUBLISH(Form, m) for each member m, separated by commas (up to 64 members). Each
// KVOR_EXPAND rescans its argument, and each rescan unrolls one more member.
#define KVOR_FOR_EACH_MEMBER(Form, ...) \
    __VA_OPT__(KVOR_EXPAND(KVOR_FOR_EACH_MEMBER_STEP(Form, __VA_ARGS__)))
#define KVOR_FOR_EACH_MEMBER_STEP(Form, member, ...) \
    KVOR_PUBLISH(Form, member)                       \
    __VA_OPT__(, KVOR_FOR_EACH_MEMBER_AGAIN KVOR_PARENS(Form, __VA_ARGS__))
#define KVOR_FOR_EACH_MEMBER_AGAIN() KVOR_FOR_EACH_MEMBER_STEP
#define KVOR_PARENS ()
#define KVOR_EXPAND(...) KVOR_EXPAND3(KVOR_EXPAND3(KVOR_EXPAND3(KVOR_EXPAND3(__VA_ARGS__))))
#define KVOR_EXPAND3(...) KVOR_EXPAND2(KVOR_EXPAND2(KVOR_EXPAND2(KVOR_EXPAND2(__VA_ARGS__))))
#define KVOR_EXPAND2(...) KVOR_EXPAND1(KVOR_EXPAND1(KVOR_EXPAND1(KVOR_EXPAND1(__VA_ARGS__))))
#define KVOR_EXPAND1(...) __VA_ARGS__
