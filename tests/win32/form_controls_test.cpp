// The Win32 side of the controls that a program changes while it runs, in a "unicode" window
// that accepts files: drop-down lists, a progress bar, a drawn picture, a cancel button,
// mnemonics, shown and enabled, dropped files; and work posted from another thread. Driven by
// the behaviour tests' driver, so that the driver is tried here too.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/colour.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/label.h"
#include "platform/forms/memo.h"
#include "platform/forms/paint_box.h"
#include "platform/forms/progress_bar.h"
#include "tests/win32/modal_answer.h"
#include "tests/windows-behaviour/form_driver.h"
#include "window_test_support.h"

namespace kvor::test_support {
namespace {

using behaviour::DriveForm;
using behaviour::Key;

class TControlsForm : public forms::TForm {
  public:
    TControlsForm()
        : TForm(forms::ParseFormDefinition(
              R"({"class": "TControlsForm", "name": "ControlsForm", "caption": "Kontrole",
                  "border": "dialog", "left": 20, "top": 20, "clientWidth": 420,
                  "clientHeight": 300, "colour": "clSilver",
                  "font": {"family": "Tahoma", "height": 13}, "visible": false,
                  "unicode": true, "acceptFiles": true,
                  "events": {"OnDropFiles": "FormDropFiles"},
                  "controls": [
                      {"kind": "TLabel", "name": "LList", "left": 8, "top": 10, "width": 70,
                       "height": 16, "caption": "&Lista:", "focusControl": "EList"},
                      {"kind": "TEdit", "name": "EList", "left": 90, "top": 8, "width": 200,
                       "height": 21, "tabOrder": 0},
                      {"kind": "TLabel", "name": "LOperation", "left": 8, "top": 40,
                       "width": 70, "height": 16, "caption": "&Operacija:",
                       "focusControl": "COperation"},
                      {"kind": "TComboBox", "name": "COperation", "left": 90, "top": 38,
                       "width": 200, "height": 21, "tabOrder": 1,
                       "items": ["Provera", "Duplikati", "Статистика"], "itemIndex": 0,
                       "events": {"OnChange": "COperationChange"}},
                      {"kind": "TProgressBar", "name": "PRun", "left": 8, "top": 70,
                       "width": 280, "height": 16, "max": 200, "accessibleName": "Napredak"},
                      {"kind": "TPaintBox", "name": "PBPicture", "left": 8, "top": 94,
                       "width": 100, "height": 60, "colour": "#ffffff"},
                      {"kind": "TMemo", "name": "MSummary", "left": 120, "top": 94,
                       "width": 180, "height": 60, "readOnly": true, "tabOrder": 2},
                      {"kind": "TButton", "name": "BRun", "left": 8, "top": 260, "width": 90,
                       "height": 28, "caption": "&Pokreni", "default": true, "tabOrder": 3,
                       "events": {"OnClick": "BRunClick"}},
                      {"kind": "TButton", "name": "BClose", "left": 110, "top": 260,
                       "width": 90, "height": 28, "caption": "&Zatvori", "cancel": true,
                       "tabOrder": 4, "events": {"OnClick": "BCloseClick"}},
                      {"kind": "TButton", "name": "BOff", "left": 210, "top": 260,
                       "width": 90, "height": 28, "caption": "Iskljuceno", "enabled": false,
                       "tabOrder": 5}]})",
              "controls.json")) {
        Publish(KVOR_PUBLISHED(TControlsForm, LList, EList, LOperation, COperation, PRun, PBPicture,
                               MSummary, BRun, BClose, BOff, FormDropFiles, COperationChange,
                               BRunClick, BCloseClick));
    }

    forms::TLabel* LList = nullptr;
    forms::TEdit* EList = nullptr;
    forms::TLabel* LOperation = nullptr;
    forms::TComboBox* COperation = nullptr;
    forms::TProgressBar* PRun = nullptr;
    forms::TPaintBox* PBPicture = nullptr;
    forms::TMemo* MSummary = nullptr;
    forms::TButton* BRun = nullptr;
    forms::TButton* BClose = nullptr;
    forms::TButton* BOff = nullptr;

    std::vector<std::vector<std::string>> drops;
    std::vector<int> changes;  // the item chosen at each OnChange
    int runs = 0;
    int closes = 0;
    void FormDropFiles(forms::TObject*) { drops.push_back(DroppedFiles()); }
    void COperationChange(forms::TObject*) { changes.push_back(COperation->ItemIndex()); }
    void BRunClick(forms::TObject*) { ++runs; }
    void BCloseClick(forms::TObject*) { ++closes; }
};

class FormControls : public ::testing::Test {
  protected:
    void SetUp() override {
        form_.Show();
        driver_->WaitUntilShown(true);
    }

    TControlsForm form_;
    std::unique_ptr<behaviour::FormDriver> driver_ = DriveForm(form_);
};

TEST_F(FormControls, DroppedFilesReachOnDropFilesWithTheirLettersIntact) {
    EXPECT_NE(GetWindowLongW(HandleOf(form_), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    const std::vector<std::string> paths = {"C:\\Радници\\Списак ђака.csv",
                                            "D:\\Liste\\Čačak.xlsx"};
    driver_->DropFiles(paths);
    ASSERT_EQ(form_.drops.size(), 1u);
    EXPECT_EQ(form_.drops[0], paths);
}

TEST_F(FormControls, ChoosingAnItemRunsOnChangeAndTheProgramsChoiceDoesNot) {
    EXPECT_EQ(driver_->Items("COperation"),
              (std::vector<std::string>{"Provera", "Duplikati", "Статистика"}));
    driver_->Choose("COperation", "Статистика");
    EXPECT_EQ(form_.changes, std::vector<int>{2});
    EXPECT_EQ(driver_->Text("COperation"), "Статистика");
    driver_->Choose("COperation", "Статистика");
    EXPECT_EQ(form_.changes.size(), 1u) << "the same item again is no change";

    // The arrow key on the closed list, as the list itself reports it.
    PressKey(HandleOf(*form_.COperation), VK_UP);
    EXPECT_EQ(form_.changes, (std::vector<int>{2, 1}));

    form_.COperation->SetItemIndex(0);
    form_.COperation->SetItems({"A1", "Б2"}, 1);
    EXPECT_EQ(driver_->Items("COperation"), (std::vector<std::string>{"A1", "Б2"}));
    EXPECT_EQ(driver_->Text("COperation"), "Б2");
    EXPECT_EQ(form_.changes.size(), 2u) << "the program's own changes raise no OnChange";
}

TEST_F(FormControls, WindowsShowWhatTheProgramSets) {
    EXPECT_FALSE(driver_->Enabled("BOff")) << "disabled by its definition";
    EXPECT_TRUE(driver_->Enabled("BRun"));

    form_.LOperation->SetCaption("&Радни лист:");
    EXPECT_EQ(driver_->Text("LOperation"), "&Радни лист:");
    form_.MSummary->SetLines({"Прво", "", "treće"});
    EXPECT_EQ(driver_->Text("MSummary"), "Прво\n\ntreće\n");
    form_.PRun->SetPosition(150);
    EXPECT_EQ(driver_->Position("PRun"), 150);
    form_.EList->SetText("Ђурђевак.csv");
    EXPECT_EQ(driver_->Text("EList"), "Ђурђевак.csv");
    EXPECT_EQ(form_.EList->Text(), "Ђурђевак.csv");

    driver_->Focus("COperation");
    form_.COperation->SetEnabled(false);
    EXPECT_FALSE(driver_->Enabled("COperation"));
    EXPECT_EQ(driver_->Focused(), "MSummary") << "the focus moves on from a disabled control";
    form_.MSummary->SetVisible(false);
    EXPECT_FALSE(driver_->Visible("MSummary"));
    EXPECT_EQ(driver_->Focused(), "BRun");
    form_.MSummary->SetVisible(true);
    form_.COperation->SetEnabled(true);
    EXPECT_TRUE(driver_->Visible("MSummary"));
    EXPECT_TRUE(driver_->Enabled("COperation"));
}

TEST_F(FormControls, EscPressesTheCancelButtonUnlessAListIsOpen) {
    driver_->Focus("EList");
    driver_->Press(Key::kEscape);
    EXPECT_EQ(form_.closes, 1);
    driver_->Press(Key::kEnter);
    EXPECT_EQ(form_.runs, 1) << "Enter still presses the default button";

    const HWND list = HandleOf(*form_.COperation);
    driver_->Focus("COperation");
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    ProcessMessages();
    ASSERT_TRUE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
    driver_->Press(Key::kEscape);
    EXPECT_EQ(form_.closes, 1) << "Esc closed the list only";
    EXPECT_FALSE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(FormControls, MnemonicsPressButtonsAndFocusTheControlsOfLabels) {
    driver_->Focus("EList");
    const auto alt = [](wchar_t letter) {
        SendMessageW(GetFocus(), WM_SYSCHAR, letter, 0x20000001);  // bit 29: Alt is down
        ProcessMessages();
    };
    alt(L'o');
    EXPECT_EQ(driver_->Focused(), "COperation");
    alt(L'L');
    EXPECT_EQ(driver_->Focused(), "EList");
    alt(L'p');
    EXPECT_EQ(form_.runs, 1);
    alt(L'z');
    EXPECT_EQ(form_.closes, 1);
    EXPECT_EQ(WindowText(HandleOf(*form_.LList)), "&Lista:") << "the & marks, it isn't shown";
}

TEST_F(FormControls, PictureIsDrawnAtTheWindowsDpiAndAgainAfterAChange) {
    forms::Drawing picture;
    picture.shapes.push_back(forms::FilledBox{{10, 10, 40, 20}, kRed});
    picture.shapes.push_back(forms::TextShape{{0, 40, 100, 20}, "Ђ", {0, 0, 0}, 11});
    form_.PBPicture->SetPicture(picture);
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(driver_->DrawnColourAt("PBPicture", 12, 12), kRed);
        EXPECT_EQ(driver_->DrawnColourAt("PBPicture", 48, 28), kRed) << "the far corner";
        EXPECT_EQ(driver_->DrawnColourAt("PBPicture", 52, 15), kWhite) << "right of the box";
        EXPECT_EQ(driver_->DrawnColourAt("PBPicture", 5, 5), kWhite) << "the background";
    };
    check("at the screen's DPI");
    RECT suggested;
    GetWindowRect(HandleOf(form_), &suggested);
    SendMessageW(HandleOf(form_), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    ASSERT_EQ(WindowOf(form_).Dpi(), 144);
    check("at 150 %");
    RECT area;
    GetClientRect(HandleOf(*form_.PBPicture), &area);
    EXPECT_EQ(area.right, 150);
    EXPECT_EQ(area.bottom, 90);
}

TEST_F(FormControls, ScreenReadersNameTheNewControls) {
    EXPECT_EQ(driver_->AccessibleName("PRun"), "Napredak");
    EXPECT_EQ(driver_->AccessibleName("COperation"), "Operacija:") << "its label's, & removed";
    EXPECT_EQ(driver_->AccessibleName("EList"), "Lista:");
    EXPECT_EQ(driver_->AccessibleName("BRun"), "Pokreni");
    EXPECT_EQ(GetWindow(HandleOf(*form_.COperation), GW_HWNDPREV), HandleOf(*form_.LOperation));
}

TEST_F(FormControls, TabWalksThroughTheListInTheDefinitionsOrder) {
    driver_->Focus("EList");
    const char* expected[] = {"COperation", "MSummary", "BRun", "BClose", "EList"};
    for (const char* name : expected) {
        driver_->Press(Key::kTab);
        EXPECT_EQ(driver_->Focused(), name);
    }
}

void PressEnterIn(HWND focus) {
    PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(focus, WM_KEYUP, VK_RETURN, LPARAM(0xC0000001));
}

TEST(Desktop, MessageBoxAnswersWithItsDefaultButton) {
    const struct {
        const char* reason;
        forms::MessageKind kind;
        forms::MessageAnswer answer;
    } cases[] = {
        {"a question's default is No", forms::MessageKind::kQuestion, forms::MessageAnswer::kNo},
        {"information has OK", forms::MessageKind::kInformation, forms::MessageAnswer::kOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const ModalAnswer enter(&PressEnterIn);
        EXPECT_EQ(App().ShowMessage({c.kind, "KVOR liste", "Заменити «Радници - дупликати.xlsx»?"}),
                  c.answer);
    }
}

TEST(Desktop, FileDialogCancelledChoosesNothing) {
    const ModalAnswer cancel(
        [](HWND focus) { PostMessageW(GetAncestor(focus, GA_ROOT), WM_COMMAND, IDCANCEL, 0); });
    const forms::FileDialogRequest request{
        "Lista", {{"Liste", {"*.txt", "*.csv", "*.xlsx"}}, {"Sve datoteke", {"*.*"}}}, "C:\\"};
    EXPECT_EQ(App().ChooseFileToOpen(request), std::nullopt);
}

// The name typed into the dialog's file name box, and OK.
TEST(Desktop, FileDialogGivesTheChosenPathInUtf8) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / std::filesystem::path(u8"Спискови");
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / std::filesystem::path(u8"Радници.csv");
    std::ofstream(file) << "0101990000000\n";
    const ModalAnswer type_name([&](HWND focus) {
        const HWND dialog = GetAncestor(focus, GA_ROOT);
        HWND name_box = FindWindowExW(dialog, nullptr, L"ComboBoxEx32", nullptr);
        name_box =
            name_box != nullptr ? FindWindowExW(name_box, nullptr, L"ComboBox", nullptr) : nullptr;
        name_box = name_box != nullptr ? FindWindowExW(name_box, nullptr, L"Edit", nullptr)
                                       : FindWindowExW(dialog, nullptr, L"Edit", nullptr);
        SetWindowTextW(name_box, file.wstring().c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    const auto utf8 = [](const std::filesystem::path& path) {
        return std::string(reinterpret_cast<const char*>(path.u8string().c_str()));
    };
    const auto chosen = App().ChooseFileToOpen({"Lista", {{"Liste", {"*.csv"}}}, utf8(folder)});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, utf8(file));
    std::filesystem::remove_all(folder);
}

TEST(Desktop, OpeningAMissingFileNamesIt) {
    try {
        App().OpenWithSystem("C:\\nema\\Спискови.xlsx");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"C:\\nema\\Спискови.xlsx\""), std::string::npos)
            << error.what();
    }
}

TEST(Application, PostedWorkRunsOnTheLoopsThreadInOrder) {
    const DWORD loop_thread = GetCurrentThreadId();
    std::vector<int> order;
    std::vector<DWORD> threads;
    constexpr int kCount = 2000;  // more than one wake-up would ever need
    std::thread poster([&] {
        for (int index = 0; index < kCount; ++index) {
            App().Post([&, index] {
                order.push_back(index);
                threads.push_back(GetCurrentThreadId());
            });
        }
    });
    poster.join();
    TControlsForm form;
    const auto driver = DriveForm(form);
    ASSERT_TRUE(
        driver->WaitUntil([&] { return order.size() == kCount; }, std::chrono::seconds(20)));
    for (int index = 0; index < kCount; ++index) {
        ASSERT_EQ(order[index], index);
    }
    EXPECT_TRUE(std::all_of(threads.begin(), threads.end(),
                            [&](DWORD thread) { return thread == loop_thread; }));
}

}  // namespace
}  // namespace kvor::test_support
