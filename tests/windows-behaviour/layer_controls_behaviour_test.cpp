// The window layer's run-time parts as a person and a program use them, on a small window of
// its own, written once and run against the backend that the test is built with (Qt on Linux,
// Win32 under Wine): a drop-down list, shown and enabled set while the window runs, the cancel
// button, dropped files, work posted back from another thread, a drawn picture, a progress bar
// and the UTF-8 texts of a "unicode" window.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/colour.h"
#include "platform/forms/application.h"
#include "platform/forms/button.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/edit.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/memo.h"
#include "platform/forms/paint_box.h"
#include "platform/forms/progress_bar.h"
#include "tests/windows-behaviour/form_driver.h"

namespace kvor::behaviour {
namespace {

using namespace std::chrono_literals;
using forms::TObject;

constexpr char kLayerDefinition[] = R"({
    "class": "TLayerForm", "name": "LayerForm", "caption": "Слојеви", "border": "dialog",
    "left": 40, "top": 40, "clientWidth": 420, "clientHeight": 260,
    "colour": "clBtnFace", "font": { "family": "Tahoma", "height": 13 }, "visible": true,
    "unicode": true, "acceptFiles": true,
    "events": { "OnDropFiles": "FormDropFiles" },
    "controls": [
        { "kind": "TLabel", "name": "LabelKind", "left": 8, "top": 12, "width": 60, "height": 16,
          "caption": "&Vrsta:", "focusControl": "ComboKind" },
        { "kind": "TComboBox", "name": "ComboKind", "left": 72, "top": 8, "width": 160,
          "height": 24, "items": ["Provera", "Duplikati", "Statistika"], "itemIndex": 0,
          "tabOrder": 0, "events": { "OnChange": "ComboKindChange" } },
        { "kind": "TEdit", "name": "EditPath", "left": 8, "top": 40, "width": 300, "height": 24,
          "tabOrder": 1, "accessibleName": "Putanja" },
        { "kind": "TButton", "name": "BRun", "left": 8, "top": 72, "width": 90, "height": 28,
          "caption": "&Pokreni", "default": true, "tabOrder": 2,
          "events": { "OnClick": "BRunClick" } },
        { "kind": "TButton", "name": "BClose", "left": 104, "top": 72, "width": 90, "height": 28,
          "caption": "&Zatvori", "cancel": true, "tabOrder": 3,
          "events": { "OnClick": "BCloseClick" } },
        { "kind": "TButton", "name": "BLater", "left": 200, "top": 72, "width": 90,
          "height": 28, "caption": "Kasnije", "visible": false, "enabled": false,
          "tabOrder": 4, "events": { "OnClick": "BRunClick" } },
        { "kind": "TProgressBar", "name": "Progress", "left": 8, "top": 108, "width": 300,
          "height": 16, "max": 200 },
        { "kind": "TPaintBox", "name": "Picture", "left": 316, "top": 40, "width": 96,
          "height": 96, "colour": "clWhite", "accessibleName": "Slika" },
        { "kind": "TLabel", "name": "LabelStatus", "left": 8, "top": 132, "width": 300,
          "height": 16, "caption": "Spremno" },
        { "kind": "TMemo", "name": "Summary", "left": 8, "top": 152, "width": 404, "height": 100,
          "readOnly": true, "tabOrder": 5, "scrollBars": "vertical" }
    ]
})";

class TLayerForm : public forms::TForm {
  public:
    TLayerForm();

    forms::TComboBox* ComboKind = nullptr;
    forms::TEdit* EditPath = nullptr;
    forms::TButton* BRun = nullptr;
    forms::TButton* BClose = nullptr;
    forms::TButton* BLater = nullptr;
    forms::TProgressBar* Progress = nullptr;
    forms::TPaintBox* Picture = nullptr;
    forms::TLabel* LabelStatus = nullptr;
    forms::TMemo* Summary = nullptr;

    void ComboKindChange(TObject*) {
        ++changes;
        LabelStatus->SetCaption(ComboKind->Text());
    }
    void BRunClick(TObject*) { ++runs; }
    void BCloseClick(TObject*) { ++cancels; }
    void FormDropFiles(TObject*) {
        ++drops;
        Summary->SetLines(DroppedFiles());
    }

    int changes = 0;
    int runs = 0;
    int cancels = 0;
    int drops = 0;
};

const auto kLayerPublished =
    KVOR_PUBLISHED(TLayerForm, ComboKind, EditPath, BRun, BClose, BLater, Progress, Picture,
                   LabelStatus, Summary, ComboKindChange, BRunClick, BCloseClick, FormDropFiles);

TLayerForm::TLayerForm() : TForm(forms::ParseFormDefinition(kLayerDefinition, "LayerForm.json")) {
    Publish(kLayerPublished);
}

constexpr Rgb kBlue{0, 0, 255};

#ifdef _WIN32
const std::string kDroppedList = "C:\\Ћирилица\\Радници Šđčćž.csv";
const std::string kDroppedOther = "C:\\liste\\druga.xlsx";
#else
const std::string kDroppedList = "/tmp/Ћирилица/Радници Šđčćž.csv";
const std::string kDroppedOther = "/tmp/liste/druga.xlsx";
#endif

struct Story {
    const char* story;
    std::function<void(FormDriver&, TLayerForm&)> run;
};

std::vector<Story> LayerStories() {
    return {
        {"the list shows its items, the first chosen; choosing another runs OnChange once",
         [](FormDriver& driver, TLayerForm& form) {
             EXPECT_EQ(driver.Items("ComboKind"),
                       (std::vector<std::string>{"Provera", "Duplikati", "Statistika"}));
             EXPECT_EQ(driver.Text("ComboKind"), "Provera");
             driver.Choose("ComboKind", "Statistika");
             EXPECT_EQ(form.changes, 1);
             EXPECT_EQ(form.ComboKind->ItemIndex(), 2);
             EXPECT_EQ(driver.Text("ComboKind"), "Statistika");
             EXPECT_EQ(driver.Text("LabelStatus"), "Statistika");
             driver.Choose("ComboKind", "Statistika");
             EXPECT_EQ(form.changes, 1) << "the same item again is no change";
         }},
        {"the program's own changes are shown and raise no OnChange",
         [](FormDriver& driver, TLayerForm& form) {
             form.ComboKind->SetItems({"Unija", "Presek"}, 1);
             EXPECT_EQ(driver.Items("ComboKind"), (std::vector<std::string>{"Unija", "Presek"}));
             EXPECT_EQ(driver.Text("ComboKind"), "Presek");
             form.ComboKind->SetItemIndex(-1);
             EXPECT_EQ(driver.Text("ComboKind"), "");
             EXPECT_EQ(form.changes, 0);
             form.Progress->SetPosition(150);
             EXPECT_EQ(driver.Position("Progress"), 150);
             form.Progress->SetPosition(500);
             EXPECT_EQ(driver.Position("Progress"), 200) << "kept within max";
             form.Summary->SetLines({"Ћирилица", "", "Šđčćž"});
             EXPECT_EQ(driver.Text("Summary"), "Ћирилица\n\nŠđčćž\n");
         }},
        {"shown and enabled from the definition, and set while the window runs",
         [](FormDriver& driver, TLayerForm& form) {
             EXPECT_FALSE(driver.Visible("BLater"));
             EXPECT_FALSE(driver.Enabled("BLater"));
             form.BLater->SetVisible(true);
             EXPECT_TRUE(driver.Visible("BLater"));
             driver.Click("BLater");
             EXPECT_EQ(form.runs, 0) << "a disabled button takes no click";
             form.BLater->SetEnabled(true);
             EXPECT_TRUE(driver.Enabled("BLater"));
             driver.Click("BLater");
             EXPECT_EQ(form.runs, 1);
             form.BRun->SetEnabled(false);
             EXPECT_FALSE(driver.Enabled("BRun"));
             driver.Type("EditPath", "x");
             driver.Press(Key::kEnter);
             EXPECT_EQ(form.runs, 1) << "Enter leaves a disabled default button alone";
             form.BRun->SetEnabled(true);
             driver.Press(Key::kEnter);
             EXPECT_EQ(form.runs, 2);
             form.ComboKind->SetVisible(false);
             EXPECT_FALSE(driver.Visible("ComboKind"));
         }},
        {"Esc presses the cancel button, from an edit, a list or another button",
         [](FormDriver& driver, TLayerForm& form) {
             driver.Type("EditPath", "abc");
             driver.Press(Key::kEscape);
             EXPECT_EQ(form.cancels, 1);
             driver.Focus("ComboKind");
             driver.Press(Key::kEscape);
             EXPECT_EQ(form.cancels, 2);
             driver.Focus("BRun");
             driver.Press(Key::kEscape);
             EXPECT_EQ(form.cancels, 3);
             EXPECT_EQ(form.runs, 0);
             EXPECT_TRUE(driver.Shown()) << "Esc itself closes nothing";
         }},
        {"files dropped on the window reach OnDropFiles, their letters intact",
         [](FormDriver& driver, TLayerForm& form) {
             driver.DropFiles({kDroppedList, kDroppedOther});
             EXPECT_EQ(form.drops, 1);
             EXPECT_EQ(form.DroppedFiles(),
                       (std::vector<std::string>{kDroppedList, kDroppedOther}));
             EXPECT_EQ(driver.Text("Summary"), kDroppedList + "\n" + kDroppedOther + "\n");
         }},
        {"work posted from another thread runs on the window's thread, in order",
         [](FormDriver& driver, TLayerForm& form) {
             const std::thread::id window_thread = std::this_thread::get_id();
             std::vector<int> ran;
             bool on_window_thread = true;
             std::thread worker([&] {
                 for (int step = 1; step <= 3; ++step) {
                     forms::Application::Instance()->Post([&, step] {
                         on_window_thread =
                             on_window_thread && std::this_thread::get_id() == window_thread;
                         ran.push_back(step);
                         form.Progress->SetPosition(step * 50);
                     });
                 }
             });
             worker.join();
             ASSERT_TRUE(driver.WaitUntil([&] { return ran.size() == 3; }, 5s));
             EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
             EXPECT_TRUE(on_window_thread);
             EXPECT_EQ(driver.Position("Progress"), 150);
         }},
        {"a paint box draws its shapes, later over earlier, on its colour",
         [](FormDriver& driver, TLayerForm& form) {
             EXPECT_EQ(driver.DrawnColourAt("Picture", 50, 50), kWhite);
             form.Picture->SetPicture({{
                 forms::FilledBox{{10, 10, 30, 30}, kRed},
                 forms::FilledBox{{30, 30, 30, 30}, kBlue},
                 forms::LineShape{{0, 80}, {96, 80}, kRed},
                 forms::TextShape{{0, 60, 96, 16}, "Ж", kBlue, 12, true, forms::Alignment::kCentre},
             }});
             EXPECT_EQ(driver.DrawnColourAt("Picture", 15, 15), kRed);
             EXPECT_EQ(driver.DrawnColourAt("Picture", 45, 45), kBlue) << "drawn over the red";
             EXPECT_EQ(driver.DrawnColourAt("Picture", 50, 80), kRed) << "the line";
             EXPECT_EQ(driver.DrawnColourAt("Picture", 5, 5), kWhite);
             EXPECT_EQ(driver.DrawnColourAt("Picture", 5, 68), kWhite) << "text centred";
         }},
        {"a unicode window's texts pass as UTF-8 both ways",
         [](FormDriver& driver, TLayerForm& form) {
             driver.Type("EditPath", "Ћирилица/Šđčćž");
             EXPECT_EQ(form.EditPath->Text(), "Ћирилица/Šđčćž");
             form.EditPath->SetText("Ђурђевак ü");
             EXPECT_EQ(driver.Text("EditPath"), "Ђурђевак ü");
             form.LabelStatus->SetCaption("Готово: 3 листе");
             EXPECT_EQ(driver.Text("LabelStatus"), "Готово: 3 листе");
         }},
        {"a screen reader hears each control by its label or its given name",
         [](FormDriver& driver, TLayerForm&) {
             EXPECT_EQ(driver.AccessibleName("ComboKind"), "Vrsta:");
             EXPECT_EQ(driver.AccessibleName("EditPath"), "Putanja");
             EXPECT_EQ(driver.AccessibleName("BRun"), "Pokreni");
         }},
    };
}

class LayerControls : public ::testing::Test {
  protected:
    void SetUp() override { forms::Application::Instance()->CreateForm(form_); }
    void TearDown() override { forms::Application::Instance()->DestroyForms(); }

    TLayerForm* form_ = nullptr;
};

TEST_F(LayerControls, BehaveAsTheTableSays) {
    for (const Story& story : LayerStories()) {
        SCOPED_TRACE(story.story);
        TearDown();
        SetUp();
        const std::unique_ptr<FormDriver> driver = DriveForm(*form_);
        driver->WaitUntilShown(true);
        story.run(*driver, *form_);
    }
}

}  // namespace
}  // namespace kvor::behaviour
