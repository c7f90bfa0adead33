#include "tests/windows-behaviour/behaviour.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/button.h"
#include "platform/forms/edit.h"
#include "platform/forms/form.h"

namespace kvor {

// How GoogleTest prints a colour.
inline void PrintTo(Rgb colour, std::ostream* out) {
    *out << '(' << int(colour.red) << ", " << int(colour.green) << ", " << int(colour.blue) << ')';
}

}  // namespace kvor

namespace kvor::behaviour {
namespace {

using Kind = Action::Kind;

Action Make(Kind kind, std::string control, std::string text = {}) {
    Action action;
    action.kind = kind;
    action.control = std::move(control);
    action.text = std::move(text);
    return action;
}

// A fresh empty working folder for the story, the old one given back at the end.
class WorkingFolder {
  public:
    WorkingFolder() : previous_(std::filesystem::current_path()) {
        folder_ =
            std::filesystem::temp_directory_path() / ("kvor-behaviour-" + std::to_string(++count_));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    // The folder as an absolute UTF-8 path ending with a separator.
    std::string Path() const {
        const std::u8string text = (folder_ / "").u8string();
        return {text.begin(), text.end()};
    }
    ~WorkingFolder() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

  private:
    static inline int count_ = 0;
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string ReadFile(const std::string& name) {
    std::ifstream file(PathOf(name), std::ios::binary);
    if (!file) {
        return "(missing)";
    }
    return {std::istreambuf_iterator<char>(file), {}};
}

forms::TControl& ControlOf(const forms::TForm& form, const std::string& name) {
    for (const auto& control : form.Controls()) {
        if (control->Name() == name) {
            return *control;
        }
    }
    throw std::invalid_argument("no control " + name + " in " + form.Definition().name);
}

// The names of the files in the working folder, sorted.
std::vector<std::string> FolderFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string InFolder(std::string text, const std::string& folder) {
    const std::string itself = folder.substr(0, folder.size() - 1);
    for (const auto& [mark, path] :
         {std::pair<std::string_view, const std::string&>{kFolder, folder},
          {kWorkingFolder, itself}}) {
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            text.replace(at, mark.size(), path);
            at += path.size();
        }
    }
    return text;
}

std::string Describe(const Action& action) {
    std::string text = action.form.empty() ? std::string() : action.form + ".";
    return text + action.control + (action.text.empty() ? "" : " \"" + action.text + '"');
}

}  // namespace

Action Focus(std::string control) {
    return Make(Kind::kFocus, std::move(control));
}
Action Type(std::string control, std::string text) {
    return Make(Kind::kType, std::move(control), std::move(text));
}
Action Press(Key key) {
    Action action = Make(Kind::kPress, {});
    action.key = key;
    return action;
}
Action PressMnemonic(char letter) {
    return Make(Kind::kPressMnemonic, {}, std::string(1, letter));
}
Action Click(std::string control) {
    return Make(Kind::kClick, std::move(control));
}
Action ClickByCode(std::string control) {
    return Make(Kind::kClickByCode, std::move(control));
}
Action Paste(std::string control, std::string text) {
    return Make(Kind::kPaste, std::move(control), std::move(text));
}
Action ShowForm(std::string form) {
    Action action = Make(Kind::kShowForm, {});
    action.form = std::move(form);
    return action;
}
Action WriteFile(std::string name, std::string bytes) {
    return Make(Kind::kWriteFile, std::move(name), std::move(bytes));
}
Action ExpectText(std::string control, std::string text) {
    return Make(Kind::kExpectText, std::move(control), std::move(text));
}
Action ExpectSelected(std::string control, std::string text) {
    return Make(Kind::kExpectSelected, std::move(control), std::move(text));
}
Action ExpectColour(std::string control, Rgb colour) {
    Action action = Make(Kind::kExpectColour, std::move(control));
    action.colour = colour;
    return action;
}
Action ExpectVisible(std::string control, bool visible) {
    Action action = Make(Kind::kExpectVisible, std::move(control));
    action.flag = visible;
    return action;
}
Action ExpectReadOnly(std::string control, bool read_only) {
    Action action = Make(Kind::kExpectReadOnly, std::move(control));
    action.flag = read_only;
    return action;
}
Action ExpectFocus(std::string control) {
    return Make(Kind::kExpectFocus, std::move(control));
}
Action ExpectShown(std::string form, bool shown) {
    Action action = Make(Kind::kExpectShown, {});
    action.form = std::move(form);
    action.flag = shown;
    return action;
}
Action ExpectNoErrorBox() {
    return Make(Kind::kExpectErrorBox, {});
}
Action ExpectErrorBox(std::string message) {
    return Make(Kind::kExpectErrorBox, {}, std::move(message));
}
Action ExpectFile(std::string name, std::string bytes) {
    return Make(Kind::kExpectFile, std::move(name), std::move(bytes));
}

Action Choose(std::string control, std::string item) {
    return Make(Kind::kChoose, std::move(control), std::move(item));
}
Action ChooseAt(std::string control, int index) {
    Action action = Make(Kind::kChooseAt, std::move(control));
    action.index = index;
    return action;
}
Action DropFiles(std::vector<std::string> paths) {
    Action action = Make(Kind::kDropFiles, {});
    action.items = std::move(paths);
    return action;
}
Action AnswerFileDialog(std::string path) {
    return Make(Kind::kAnswerFileDialog, {}, std::move(path));
}
Action AnswerQuestions(forms::MessageAnswer answer) {
    Action action = Make(Kind::kAnswerQuestions, {});
    action.answer = answer;
    return action;
}
Action WaitForText(std::string control, std::string text) {
    return Make(Kind::kWaitForText, std::move(control), std::move(text));
}
Action ExpectMessage(forms::MessageKind kind, std::string text) {
    Action action = Make(Kind::kExpectMessage, {}, std::move(text));
    action.message_kind = kind;
    return action;
}
Action ExpectNoMessage() {
    return Make(Kind::kExpectMessage, {});
}
Action ExpectEnabled(std::string control, bool enabled) {
    Action action = Make(Kind::kExpectEnabled, std::move(control));
    action.flag = enabled;
    return action;
}
Action ExpectItems(std::string control, std::vector<std::string> items) {
    Action action = Make(Kind::kExpectItems, std::move(control));
    action.items = std::move(items);
    return action;
}
Action ExpectAccessibleName(std::string control, std::string name) {
    return Make(Kind::kExpectAccessibleName, std::move(control), std::move(name));
}
Action ExpectFiles(std::vector<std::string> names) {
    Action action = Make(Kind::kExpectFiles, {});
    action.items = std::move(names);
    return action;
}
Action ExpectOpened(std::string path) {
    return Make(Kind::kExpectOpened, {}, std::move(path));
}

void RunBehaviour(const Behaviour& behaviour, const std::vector<forms::TForm*>& forms) {
    SCOPED_TRACE(behaviour.story);
    const WorkingFolder folder;
    struct Box {
        std::string title;
        std::string message;
    };
    std::vector<Box> boxes;
    forms::Application& application = *forms::Application::Instance();
    application.SetErrorBox([&boxes](const std::string& title, const std::string& message) {
        boxes.push_back({title, message});
    });
    // The desktop's boxes, dialog and opener answer as the story says, and remember.
    std::vector<forms::MessageRequest> messages;
    forms::MessageAnswer answer = forms::MessageAnswer::kNo;
    std::optional<std::string> chosen_file;
    std::string opened;
    application.SetMessageBox([&](const forms::MessageRequest& request) {
        messages.push_back(request);
        return request.kind == forms::MessageKind::kQuestion ? answer : forms::MessageAnswer::kOk;
    });
    application.SetFileDialog([&](const forms::FileDialogRequest&) { return chosen_file; });
    application.SetSystemOpener([&](const std::string& path) { opened = path; });
    const std::string here = folder.Path();
    std::map<std::string, std::unique_ptr<FormDriver>> drivers;
    for (forms::TForm* form : forms) {
        drivers[form->Definition().name] = DriveForm(*form);
    }
    const std::string first = forms.front()->Definition().name;
    drivers[first]->WaitUntilShown(true);

    int step = 0;
    for (const Action& action : behaviour.actions) {
        ++step;
        SCOPED_TRACE("step " + std::to_string(step) + ": " + Describe(action));
        const std::string form_name = action.form.empty() ? first : action.form;
        ASSERT_TRUE(drivers.contains(form_name)) << "no form " << form_name;
        FormDriver& driver = *drivers[form_name];
        forms::TForm& form = **std::find_if(forms.begin(), forms.end(), [&](forms::TForm* f) {
            return f->Definition().name == form_name;
        });
        const std::string text = InFolder(action.text, here);
        switch (action.kind) {
            case Kind::kFocus:
                driver.Focus(action.control);
                break;
            case Kind::kType:
                driver.Type(action.control, text);
                break;
            case Kind::kPress:
                driver.Press(action.key);
                break;
            case Kind::kPressMnemonic:
                driver.PressMnemonic(action.text.front());
                break;
            case Kind::kClick:
                driver.Click(action.control);
                break;
            case Kind::kClickByCode:
                static_cast<forms::TButton&>(ControlOf(form, action.control)).Click();
                break;
            case Kind::kPaste:
                driver.Paste(action.control, text);
                break;
            case Kind::kShowForm:
                form.Show();
                driver.WaitUntilShown(true);
                break;
            case Kind::kWriteFile: {
                std::ofstream file(PathOf(action.control), std::ios::binary);
                file << action.text;
                break;
            }
            case Kind::kExpectText:
                EXPECT_EQ(driver.Text(action.control), text);
                break;
            case Kind::kExpectSelected:
                EXPECT_EQ(driver.SelectedText(action.control), action.text);
                break;
            case Kind::kExpectColour: {
                EXPECT_EQ(driver.DrawnColour(action.control), action.colour) << "drawn";
                const auto& control = ControlOf(form, action.control);
                if (control.Kind() == forms::ControlKind::kEdit) {
                    EXPECT_EQ(static_cast<const forms::TEdit&>(control).Color(), action.colour)
                        << "TEdit::Color";
                }
                break;
            }
            case Kind::kExpectVisible:
                EXPECT_EQ(driver.Visible(action.control), action.flag);
                break;
            case Kind::kExpectReadOnly:
                EXPECT_EQ(driver.ReadOnly(action.control), action.flag);
                break;
            case Kind::kExpectFocus:
                EXPECT_EQ(driver.Focused(), action.control);
                break;
            case Kind::kExpectShown:
                EXPECT_EQ(driver.Shown(), action.flag);
                break;
            case Kind::kExpectErrorBox:
                if (action.text.empty()) {
                    EXPECT_TRUE(boxes.empty()) << boxes.front().message;
                } else {
                    ASSERT_EQ(boxes.size(), 1u);
                    EXPECT_EQ(boxes.front().title, application.Title());
                    EXPECT_EQ(boxes.front().message, action.text);
                }
                break;
            case Kind::kExpectFile:
                EXPECT_EQ(ReadFile(action.control), action.text);
                break;
            case Kind::kChoose:
                driver.Choose(action.control, action.text);
                break;
            case Kind::kChooseAt:
                driver.ChooseAt(action.control, action.index);
                break;
            case Kind::kDropFiles: {
                std::vector<std::string> paths;
                for (const std::string& path : action.items) {
                    paths.push_back(InFolder(path, here));
                }
                driver.DropFiles(paths);
                break;
            }
            case Kind::kAnswerFileDialog:
                chosen_file = text.empty() ? std::nullopt : std::optional<std::string>(text);
                break;
            case Kind::kAnswerQuestions:
                answer = action.answer;
                break;
            case Kind::kWaitForText:
                EXPECT_TRUE(driver.WaitUntil(
                    [&] { return driver.Text(action.control).find(text) != std::string::npos; },
                    std::chrono::seconds(60)))
                    << driver.Text(action.control);
                break;
            case Kind::kExpectMessage:
                if (text.empty()) {
                    EXPECT_TRUE(messages.empty()) << messages.front().message;
                } else {
                    ASSERT_FALSE(messages.empty());
                    EXPECT_EQ(messages.back().kind, action.message_kind);
                    EXPECT_NE(messages.back().message.find(text), std::string::npos)
                        << messages.back().message;
                }
                break;
            case Kind::kExpectEnabled:
                EXPECT_EQ(driver.Enabled(action.control), action.flag);
                break;
            case Kind::kExpectItems:
                EXPECT_EQ(driver.Items(action.control), action.items);
                break;
            case Kind::kExpectAccessibleName:
                EXPECT_EQ(driver.AccessibleName(action.control), text);
                break;
            case Kind::kExpectFiles: {
                std::vector<std::string> names = action.items;
                std::sort(names.begin(), names.end());
                EXPECT_EQ(FolderFiles(), names);
                break;
            }
            case Kind::kExpectOpened:
                EXPECT_EQ(opened, text);
                break;
        }
    }
    application.SetErrorBox({});
    application.SetMessageBox({});
    application.SetFileDialog({});
    application.SetSystemOpener({});
}

}  // namespace kvor::behaviour
