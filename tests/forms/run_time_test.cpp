// What a program changes while its window runs, and what the desktop hands back: the core's
// side of drop-down lists, progress bars, drawn pictures, shown and enabled, dropped files,
// posted work and the desktop's seams, with the stand-in backend.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/backend.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/definition_error.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/paint_box.h"
#include "platform/forms/progress_bar.h"
#include "tests/forms/probe_definition.h"
#include "tests/forms/stand_in_backend.h"

namespace kvor::forms {
namespace {

using kvor::forms::test::kProbePath;

constexpr char kListsDefinition[] = R"({
    "class": "TListsProbe", "name": "ListsProbe", "caption": "Liste", "border": "dialog",
    "left": 10, "top": 10, "clientWidth": 300, "clientHeight": 200, "unicode": true,
    "acceptFiles": true, "font": { "family": "System", "height": 13 },
    "events": { "OnDropFiles": "FormDropFiles" },
    "controls": [
        { "kind": "TComboBox", "name": "Choice", "left": 8, "top": 8, "width": 120,
          "height": 24, "items": ["Unija", "Presek"], "itemIndex": 0, "tabOrder": 0,
          "events": { "OnChange": "ChoiceChange" } },
        { "kind": "TProgressBar", "name": "Progress", "left": 8, "top": 40, "width": 120,
          "height": 16, "max": 1000, "visible": false },
        { "kind": "TPaintBox", "name": "Chart", "left": 8, "top": 60, "width": 100,
          "height": 100, "colour": "clWhite" },
        { "kind": "TLabel", "name": "Note", "left": 140, "top": 8, "width": 100, "height": 16,
          "caption": "Lista:" },
        { "kind": "TButton", "name": "Stop", "left": 140, "top": 40, "width": 80, "height": 24,
          "caption": "P&rekini", "cancel": true, "enabled": false, "tabOrder": 1 }
    ]
})";

class TListsProbe : public TForm {
  public:
    explicit TListsProbe(const std::string& definition)
        : TForm(ParseFormDefinition(definition, kProbePath)) {
        Publish(KVOR_PUBLISHED(TListsProbe, Choice, Progress, Chart, Note, FormDropFiles,
                               ChoiceChange));
    }

    TComboBox* Choice = nullptr;
    TProgressBar* Progress = nullptr;
    TPaintBox* Chart = nullptr;
    TLabel* Note = nullptr;

    void FormDropFiles(TObject* Sender) {
        drop_sender = Sender;
        dropped = DroppedFiles();
    }
    void ChoiceChange(TObject* Sender) {
        change_sender = Sender;
        ++changes;
    }

    TObject* drop_sender = nullptr;
    std::vector<std::string> dropped;
    TObject* change_sender = nullptr;
    int changes = 0;
};

// Counts how often a control told its view that what it shows has changed, and that it takes
// the focus.
class CountingView final : public ControlView {
  public:
    explicit CountingView(int& updates, int* focuses = nullptr)
        : updates_(updates), focuses_(focuses) {}
    void Update() override { ++updates_; }
    void Focus() override {
        if (focuses_ != nullptr) {
            ++*focuses_;
        }
    }

  private:
    int& updates_;
    int* focuses_;
};

TEST(RunTime, TheFocusGoesOnlyWhereItCanBeTaken) {
    TListsProbe form(kListsDefinition);
    int updates = 0;
    int focuses = 0;
    form.Choice->SetView(std::make_unique<CountingView>(updates, &focuses));
    form.Choice->SetFocus();
    EXPECT_EQ(focuses, 1);
    form.Choice->SetEnabled(false);
    form.Choice->SetFocus();
    form.Choice->SetEnabled(true);
    form.Choice->SetVisible(false);
    form.Choice->SetFocus();
    EXPECT_EQ(focuses, 1) << "disabled, then hidden";
    int label_focuses = 0;
    form.Note->SetView(std::make_unique<CountingView>(updates, &label_focuses));
    form.Note->SetFocus();
    EXPECT_EQ(label_focuses, 0) << "a label takes no focus";
}

TEST(RunTime, DropDownListRaisesOnChangeOnlyForTheUsersNewChoice) {
    TListsProbe form(kListsDefinition);
    TComboBox& list = *form.Choice;
    EXPECT_EQ(list.Text(), "Unija");

    list.UserChose(0);  // the item already chosen: no change
    EXPECT_EQ(form.changes, 0);
    list.UserChose(1);
    EXPECT_EQ(form.changes, 1);
    EXPECT_EQ(form.change_sender, &list);
    EXPECT_EQ(list.Text(), "Presek");

    list.SetItemIndex(0);  // the program's own change raises nothing
    EXPECT_EQ(form.changes, 1);
    EXPECT_THROW(list.SetItemIndex(2), std::out_of_range);
    EXPECT_EQ(list.ItemIndex(), 0);

    list.SetItems({"A", "B", "C"}, 2);
    EXPECT_EQ(list.Text(), "C");
    list.SetItems({});
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Text(), "");
}

TEST(RunTime, ViewsHearOfEveryChangeAndStatesStartFromTheDefinition) {
    TListsProbe form(kListsDefinition);
    EXPECT_FALSE(form.Progress->Visible());
    const auto& stop = *form.Controls().back();
    EXPECT_FALSE(stop.Enabled());
    EXPECT_TRUE(stop.Definition().is_cancel);

    int updates = 0;
    form.Progress->SetView(std::make_unique<CountingView>(updates));
    form.Progress->SetVisible(true);
    form.Progress->SetPosition(250);
    form.Progress->SetPosition(250);  // unchanged: no update
    form.Progress->SetPosition(5000);
    EXPECT_EQ(form.Progress->Position(), 1000) << "kept within its max";
    form.Progress->SetPosition(-3);
    EXPECT_EQ(form.Progress->Position(), 0);
    EXPECT_EQ(updates, 4);

    int label_updates = 0;
    form.Note->SetView(std::make_unique<CountingView>(label_updates));
    form.Note->SetCaption("Druga lista:");
    EXPECT_EQ(form.Note->Caption(), "Druga lista:");
    Drawing drawing{{FilledBox{{0, 0, 10, 10}, kRed}}};
    int chart_updates = 0;
    form.Chart->SetView(std::make_unique<CountingView>(chart_updates));
    form.Chart->SetPicture(drawing);
    EXPECT_EQ(form.Chart->Picture(), drawing);
    EXPECT_EQ(label_updates + chart_updates, 2);
}

TEST(RunTime, DroppedFilesReachTheHandlerAsTheyCame) {
    TListsProbe form(kListsDefinition);
    const std::vector<std::string> paths{"/tmp/Радници.csv", "C:\\Liste\\Đorđević.xlsx"};
    form.NotifyFilesDropped(paths);
    EXPECT_EQ(form.drop_sender, &form);
    EXPECT_EQ(form.dropped, paths);
}

TEST(RunTime, BrokenDefinitionsOfTheNewPartsAreNamed) {
    const struct {
        const char* reason;
        const char* from;
        const char* to;
        const char* culprit;
    } cases[] = {
        {"chosen item past the items", R"("itemIndex": 0)", R"("itemIndex": 2)",
         "item index 2 is not an item"},
        {"item that is no text", R"(["Unija", "Presek"])", R"(["Unija", 2])",
         "an item is not a text"},
        {"drop handler on a window that takes no files", R"("acceptFiles": true,)", "",
         R"(event "OnDropFiles" needs "acceptFiles": true)"},
        {"progress bar that can't move", R"("max": 1000)", R"("max": 0)", "max must be above 0"},
        {"second cancel button", R"("cancel": true, "enabled": false,)",
         R"("cancel": true, "enabled": false, "default": false },
        { "kind": "TButton", "name": "Close", "left": 0, "top": 0, "width": 9, "height": 9,
          "cancel": true,)",
         R"(control "Close" is a second cancel button)"},
        {"property that a drop-down list lacks", R"("itemIndex": 0,)",
         R"("itemIndex": 0, "caption": "x",)", R"(property "caption" is unknown here)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::string definition = kListsDefinition;
        const auto at = definition.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        definition.replace(at, std::string(c.from).size(), c.to);
        try {
            TListsProbe form(definition);
            ADD_FAILURE() << "the definition was taken";
        } catch (const DefinitionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.culprit), std::string::npos) << error.what();
        }
    }
}

TEST(RunTime, DesktopSeamsAnswerInPlaceOfTheSystemAndPostedErrorsAreReported) {
    char name[] = "forms_test";
    char* argv[] = {name, nullptr};
    Application application(1, argv);
    std::vector<std::string> errors;
    application.SetErrorBox(
        [&](const std::string&, const std::string& message) { errors.push_back(message); });

    FileDialogRequest asked;
    application.SetFileDialog([&](const FileDialogRequest& request) {
        asked = request;
        return std::optional<std::string>("/tmp/Радници.csv");
    });
    const FileDialogRequest request{"Lista", {{"Liste", {"*.txt", "*.csv", "*.xlsx"}}}, "/tmp"};
    EXPECT_EQ(application.ChooseFileToOpen(request), "/tmp/Радници.csv");
    EXPECT_EQ(asked.filters[0].patterns.size(), 3U);

    application.SetMessageBox([](const MessageRequest&) { return MessageAnswer::kYes; });
    EXPECT_EQ(application.ShowMessage({MessageKind::kQuestion, "KVOR liste", "Zameniti?"}),
              MessageAnswer::kYes);

    std::vector<std::string> opened;
    application.SetSystemOpener([&](const std::string& path) { opened.push_back(path); });
    application.OpenWithSystem("/tmp/x.xlsx");
    EXPECT_EQ(opened, std::vector<std::string>{"/tmp/x.xlsx"});

    // The stand-in backend runs posted work at once; an exception in it goes to the error box
    // and does not leave Post.
    int runs = 0;
    application.Post([&] { ++runs; });
    application.Post([] { throw std::runtime_error("Lista.csv: ne otvara se"); });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(errors, std::vector<std::string>{"Lista.csv: ne otvara se."});
}

}  // namespace
}  // namespace kvor::forms
