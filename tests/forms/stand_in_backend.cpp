#include "tests/forms/stand_in_backend.h"

#include <iostream>
#include <memory>

#include "platform/forms/backend.h"
#include "platform/forms/control_resources.h"
#include "platform/forms/edit.h"
#include "platform/forms/form.h"

namespace kvor::forms {
namespace {

class StandInEdit final : public EditBackend {
  public:
    std::string Text() const override { return text_; }
    void SetText(std::string_view text) override { text_ = text; }
    Rgb Color() const override { return colour_; }
    void SetColor(Rgb colour) override { colour_ = colour; }

  private:
    std::string text_;
    Rgb colour_{255, 255, 255};
};

class StandInForm final : public FormBackend {
  public:
    explicit StandInForm(TForm& form) : form_(form) {}

    void Show() override {
        visible_ = true;
        ++test::Record().shows;
    }
    void Close() override {
        visible_ = false;
        form_.NotifyClosed();
    }
    bool Visible() const override { return visible_; }

  private:
    TForm& form_;
    bool visible_ = false;
};

class StandInApplication final : public ApplicationBackend {
  public:
    const std::string& Title() const override { return title_; }
    void RunUntilQuit() override {}
    void Quit() override {}
    void ShowErrorBox(const std::string& title, const std::string& message) override {
        std::cerr << title << ": " << message << '\n';
    }
    MessageAnswer ShowMessage(const MessageRequest& request) override {
        std::cerr << request.title << ": " << request.message << '\n';
        return request.kind == MessageKind::kQuestion ? MessageAnswer::kNo : MessageAnswer::kOk;
    }
    std::optional<std::string> ChooseFileToOpen(const FileDialogRequest&) override {
        return std::nullopt;
    }
    void OpenWithSystem(const std::string& path) override { test::Record().opened.push_back(path); }
    // No event loop here: posted work runs at once.
    void Post(std::function<void()> work) override { work(); }

  private:
    std::string title_ = "forms_test";
};

}  // namespace

std::unique_ptr<ApplicationBackend> MakeApplicationBackend(const char*) {
    return std::make_unique<StandInApplication>();
}

std::unique_ptr<FormBackend> MakeFormBackend(TForm& form) {
    const FormDefinition& definition = form.Definition();
    for (const auto& control : form.Controls()) {
        const ControlDefinition& control_definition = control->Definition();
        switch (control_definition.kind) {
            case ControlKind::kImage:
                ControlPicture(definition, control_definition, control_definition.picture,
                               test::DecodeStandInPicture);
                break;
            case ControlKind::kMemo:
                test::Record().memo_lines = MemoLines(definition, control_definition);
                break;
            case ControlKind::kEdit:
                static_cast<TEdit&>(*control).SetBackend(std::make_unique<StandInEdit>());
                break;
            case ControlKind::kButton:
            case ControlKind::kLabel:
            case ControlKind::kComboBox:
            case ControlKind::kProgressBar:
            case ControlKind::kPaintBox:
                break;
        }
    }
    return std::make_unique<StandInForm>(form);
}

namespace test {

StandInRecord& Record() {
    static StandInRecord record;
    return record;
}

int DecodeStandInPicture(std::string_view bytes) {
    if (!bytes.starts_with("PICTURE")) {
        throw PictureError("not a picture");
    }
    return 1;
}

}  // namespace test
}  // namespace kvor::forms
