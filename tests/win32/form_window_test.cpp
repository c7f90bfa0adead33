// The Win32 form window apart from the program's own windows: what it does with a definition
// whose resources fail, and how it lets Windows name the controls for screen readers.
#include <string>

#include "platform/forms/definition_error.h"
#include "window_test_support.h"

namespace kvor::test_support {
namespace {

// A form made straight from a definition, with nothing published.
class TPlainForm : public forms::TForm {
  public:
    explicit TPlainForm(forms::FormDefinition definition) : TForm(std::move(definition)) {}
};

std::string FormWith(const std::string& control) {
    return R"({"class": "TPlainForm", "name": "PlainForm", "caption": "x", "border": "dialog",
               "left": 0, "top": 0, "clientWidth": 100, "clientHeight": 50,
               "colour": "clSilver", "font": {"family": "System", "height": 13},
               "visible": false, "controls": [)" +
           control + "]}";
}

TEST(FormWindow, ResourceThatFailsIsADefinitionErrorNamingTheControl) {
    const struct {
        const char* reason;
        std::string control;
        const char* culprit;
    } cases[] = {
        {"a picture that is no picture",
         R"({"kind": "TImage", "name": "Image1", "left": 0, "top": 0, "width": 9, "height": 9,
             "picture": "resources/help.txt"})",
         "resources/help.txt"},
        {"a picture that doesn't exist",
         R"({"kind": "TImage", "name": "Image1", "left": 0, "top": 0, "width": 9, "height": 9,
             "picture": "resources/missing.jpg"})",
         "resources/missing.jpg"},
        {"lines that don't exist",
         R"({"kind": "TMemo", "name": "Memo1", "left": 0, "top": 0, "width": 9, "height": 9,
             "lines": "resources/missing.txt"})",
         "resources/missing.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        try {
            TPlainForm form(forms::ParseFormDefinition(FormWith(c.control), "test.json"));
            ADD_FAILURE() << "no error";
        } catch (const forms::DefinitionError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find("test.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.culprit), std::string::npos) << what;
        }
    }
}

using ScreenReaderNames = WindowTest;

// Windows names an edit by the static text right before it among its siblings.
TEST_F(ScreenReaderNames, LabelComesRightBeforeTheControlItNames) {
    EXPECT_EQ(GetWindow(HandleOf(*FreloForm->Edit1), GW_HWNDPREV), HandleOf(*FreloForm->Label2));
    EXPECT_EQ(WindowText(HandleOf(*FreloForm->Label2)), " Unesite KVOR: ");
}

}  // namespace
}  // namespace kvor::test_support
