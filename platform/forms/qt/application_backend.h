// The Qt 6 Widgets backend of the window layer, and its application object.
//
// What it implements of backend.h ([x] done, [ ] missing):
//   MakeApplicationBackend (QtApplication, below)
//     [x] Title: the executable's file name, cut and lower-cased (application_title)
//     [x] RunUntilQuit, Quit: a QEventLoop; an exception from an event handler goes to
//         HandleException
//     [x] ShowErrorBox: an application-modal QMessageBox with the error icon and OK
//     [x] ShowMessage: a QMessageBox with the kind's icon; a question has Yes and No, No the
//         default
//     [x] ChooseFileToOpen: Qt's own QFileDialog (the same on every desktop), the filters as
//         "Liste (*.txt *.csv *.xlsx)", "*.*" as "*"; the path in UTF-8
//     [x] OpenWithSystem: QDesktopServices::openUrl; Post: queued on the application object
//   MakeFormBackend (form_window)
//     [x] Show (to the front), Close (hidden, then TForm::NotifyClosed), Visible
//     [x] caption, fixed dialog border with the close box only, the program's icon
//     [x] client size and position
//     [x] kept inside the screen's work area when shown (KeepInside)
//     [x] colours (system colours from the palette), fonts
//     [x] tab order and first focus from the core (focus_order); Tab selects an edit's text
//     [x] Enter presses the focused button, or else the default button; Esc the cancel
//         button, or nothing without one
//     [x] a "unicode" window: every text UTF-8 (ansi_text: ToWindowText, FromWindowText)
//     [x] "acceptFiles": local files dropped on the window go to TForm::NotifyFilesDropped as
//         UTF-8 paths; its edits leave them to it
//     [x] scaling: Qt scales the window; pictures from the double-size picture above 96 dpi
//   The controls (a file each, `<kind>_control`, with its Make<Kind>; controls)
//     [x] TEdit: EditBackend (Text, SetText, Color, SetColor), read-only
//     [x] TEdit: a paste keeps the text up to its first line break, as the Windows edit does
//     [x] TButton: Click on a press, the default button
//     [x] TLabel: alignment, transparent or coloured, autoSize, focusControl (names the
//         control to a screen reader)
//     [x] TImage: picture and picture2x, placed as PlacePicture says
//     [x] TMemo: lines, read-only, word wrap, scroll bars, align client
//     [x] SetView on every control (controls): shown, enabled, and what each kind shows
//     [x] Focus on every control's view (controls): QWidget::setFocus
//     [x] "enabled" from the definition; "&" mnemonics on buttons and on labels of a control
//     [x] TButton: cancel (Esc)
//     [x] TComboBox: a QComboBox that can't be typed in; activated calls UserChose
//     [x] TProgressBar: a QProgressBar from 0 to max, without text
//     [x] TPaintBox: QPainter in 96-dpi pixels, which Qt scales with the display
//     [x] accessibleName, and accessibleNameFollowsText on an edit
#pragma once

#include <array>
#include <memory>
#include <string>

#include <QApplication>
#include <QByteArray>
#include <QEventLoop>
#include <QPointer>

#include "platform/forms/backend.h"

namespace kvor::forms::qt {

// The program's name and nothing after it, for QApplication, which keeps a reference to both
// for its whole life: options such as -platform, -reverse or -qwindowgeometry would otherwise
// change the program. Qt's environment variables still apply, as a desktop sets them.
struct ProgramName {
    explicit ProgramName(const char* executable_path) : name(executable_path) {}

    QByteArray name;
    int argc = 1;
    std::array<char*, 2> argv{name.data(), nullptr};
};

// One per program: the QApplication, with the program's icon on every window, and a program
// that ends when its main form closes rather than when its last window does.
class QtApplication final : public ApplicationBackend {
  public:
    explicit QtApplication(const char* executable_path);
    ~QtApplication() override;

    const std::string& Title() const override { return title_; }
    void RunUntilQuit() override;
    void Quit() override;
    void ShowErrorBox(const std::string& title, const std::string& message) override;
    MessageAnswer ShowMessage(const MessageRequest& request) override;
    std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override;
    void OpenWithSystem(const std::string& path) override;
    void Post(std::function<void()> work) override;

  private:
    ProgramName program_;  // before the application, which keeps references into it
    std::unique_ptr<QApplication> application_;
    std::string title_;
    QPointer<QEventLoop> loop_;
};

}  // namespace kvor::forms::qt
