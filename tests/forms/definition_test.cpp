// Definitions bound by name, and every broken one named with its culprit: the core's rules,
// with the stand-in backend reading resources as the real ones do.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/button.h"
#include "platform/forms/definition_error.h"
#include "platform/forms/edit.h"
#include "platform/forms/form.h"
#include "tests/forms/probe_definition.h"
#include "tests/forms/stand_in_backend.h"

namespace kvor::forms {
namespace {

using kvor::forms::test::kProbeDefinition;
using kvor::forms::test::kProbePath;

class TProbeForm : public TForm {
  public:
    explicit TProbeForm(const std::string& definition)
        : TForm(ParseFormDefinition(definition, kProbePath)) {
        Publish(KVOR_PUBLISHED(TProbeForm, Edit1, Button1, FormCreate, Button1Click));
    }

    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;

    void FormCreate(TObject*) {
        shown_in_create = test::Record().shows;
        ++creates;
    }
    void Button1Click(TObject* Sender) {
        last_sender = Sender;
        ++clicks;
    }

    int creates = 0;
    int clicks = 0;
    int shown_in_create = -1;
    TObject* last_sender = nullptr;
};

TEST(FormDefinition, BindsByNameAndCreatesBeforeShowing) {
    test::Record() = {};
    TProbeForm form(kProbeDefinition);
    ASSERT_NE(form.Edit1, nullptr);
    ASSERT_NE(form.Button1, nullptr);
    EXPECT_EQ(form.Edit1->Name(), "Edit1");
    EXPECT_EQ(form.creates, 1);
    EXPECT_EQ(form.shown_in_create, 0);
    EXPECT_EQ(test::Record().shows, 1);
    EXPECT_TRUE(form.Visible());

    form.Button1->Click();
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(form.last_sender, form.Button1);
}

TEST(FormDefinition, BrokenDefinitionIsNamedWithItsCulprit) {
    const struct {
        const char* reason;
        const char* from;
        const char* to;
        const char* culprit;
    } cases[] = {
        {"unknown control kind", R"("kind": "TEdit")", R"("kind": "TEditBox")",
         R"(kind "TEditBox" is unknown)"},
        {"unknown handler", R"("OnClick": "Button1Click")", R"("OnClick": "ButtonClick")",
         R"(handler "ButtonClick" of OnClick is not published)"},
        {"field without its control", R"("name": "Edit1")", R"("name": "Edit2")",
         R"(field "Edit1" has no control)"},
        {"control of the wrong kind for its field", R"("kind": "TEdit")", R"("kind": "TMemo")",
         R"(field "Edit1" is a TEdit, but its control is a TMemo)"},
        {"picture resource that does not open", R"("tabOrder": 0 },)",
         R"("tabOrder": 0 }, { "kind": "TImage", "name": "Image1", "left": 0, "top": 0,
            "width": 9, "height": 9, "picture": "no/such.jpg" },)",
         R"(control "Image1": resource "no/such.jpg" does not open: the program has no resource of that name)"},
        {"picture that doesn't decode", R"("tabOrder": 0 },)",
         R"("tabOrder": 0 }, { "kind": "TImage", "name": "Image1", "left": 0, "top": 0,
            "width": 9, "height": 9, "picture": "forms/not_a_picture.txt" },)",
         R"(control "Image1": picture "forms/not_a_picture.txt": not a picture)"},
        {"text resource that does not open", R"("tabOrder": 0 },)",
         R"("tabOrder": 0 }, { "kind": "TMemo", "name": "Memo1", "left": 0, "top": 0,
            "width": 9, "height": 9, "lines": "no/help.txt" },)",
         R"(control "Memo1": resource "no/help.txt" does not open)"},
        {"label naming a control the window doesn't have", R"("tabOrder": 0 },)",
         R"("tabOrder": 0 }, { "kind": "TLabel", "name": "Label1", "left": 0, "top": 0,
            "width": 9, "height": 9, "focusControl": "Edit9" },)",
         R"(control "Label1": focus control "Edit9" is no control of this window)"},
        {"label naming a control that takes no focus", R"("tabOrder": 0 },)",
         R"("tabOrder": 0 }, { "kind": "TLabel", "name": "Label1", "left": 0, "top": 0,
            "width": 9, "height": 9, "focusControl": "Label1" },)",
         R"(focus control "Label1" is a TLabel, which can't take the focus)"},
        {"fixed accessible name on an edit named by its text", R"("tabOrder": 0 },)",
         R"("tabOrder": 0, "accessibleName": "Entry", "accessibleNameFollowsText": true },)",
         R"(control "Edit1": "accessibleName" and "accessibleNameFollowsText" exclude)"},
        {"misspelt property", R"("tabOrder": 1)", R"("tabOder": 1)",
         R"(control "Button1": property "tabOder" is unknown)"},
        {"property of another kind", R"("caption": "Go")", R"("picture": "Go")",
         R"(control "Button1": property "picture" is unknown)"},
        {"unknown event", R"("OnClick")", R"("OnDblClick")", R"(event "OnDblClick" is unknown)"},
        {"unknown colour", R"("clSilver")", R"("clPink")", R"(colour "clPink" is unknown)"},
        {"missing size", R"("clientWidth": 200, )", "", R"(property "clientWidth" is missing)"},
        {"text where a number belongs", R"("left": 8,)", R"("left": "8",)",
         R"(control "Edit1": property "left" has the wrong type)"},
        {"two controls of one name", R"("name": "Button1")", R"("name": "Edit1")",
         R"(control "Edit1" is defined twice)"},
        {"definition of another class", R"("TProbeForm")", R"("TOtherForm")",
         "defines a TOtherForm, not a TProbeForm"},
        {"not JSON", R"("visible": true,)", R"("visible": true)", "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::string definition = kProbeDefinition;
        const auto at = definition.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        definition.replace(at, std::string(c.from).size(), c.to);
        try {
            TProbeForm form(definition);
            ADD_FAILURE() << "the definition was taken";
        } catch (const DefinitionError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with(std::string(kProbePath) + ':')) << message;
            EXPECT_NE(message.find(c.culprit), std::string::npos) << message;
        }
    }
}

TEST(FormDefinition, DefinitionThatDoesNotOpenIsNamed) {
    try {
        ReadFormDefinition("forms/NoSuch.json");
        ADD_FAILURE() << "a definition was read";
    } catch (const DefinitionError& error) {
        EXPECT_TRUE(
            std::string(error.what())
                .starts_with(
                    "forms/NoSuch.json: does not open: the program has no resource of that name"))
            << error.what();
    }
}

TEST(FormDefinition, DefinitionIsReadFromItsResource) {
    const FormDefinition definition = ReadFormDefinition("forms/Probe.json");
    EXPECT_EQ(definition.path, "forms/Probe.json");
    EXPECT_EQ(definition.class_name, "TProbeForm");
    ASSERT_EQ(definition.controls.size(), 1U);
    EXPECT_EQ(definition.controls[0].name, "Edit1");
}

}  // namespace
}  // namespace kvor::forms
