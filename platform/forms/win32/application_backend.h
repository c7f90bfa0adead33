// The plain Win32 backend of the window layer, and its application object: COM for the window
// thread, the hidden application window that carries the task bar button, the message loop
// and the error box; its source also holds MakeApplicationBackend.
//
// What it implements of backend.h ([x] done, [ ] missing):
//   MakeApplicationBackend (Win32Application, below)
//     [x] Title: from the executable's path as Windows knows it (application_title)
//     [x] RunUntilQuit, Quit: a message loop; an exception from a window procedure goes to
//         HandleException
//     [x] ShowErrorBox: a task-modal MessageBox with the error icon and OK
//     [x] ShowMessage: a task-modal MessageBox, its icon by kind; a question asks Yes or No,
//         No the default
//     [x] ChooseFileToOpen: the common item dialog (IFileOpenDialog, file_dialog), its type
//         list from the filters and its folder from the request
//     [x] OpenWithSystem: ShellExecuteEx "open"; a failure throws, naming the path
//     [x] Post: a queue under a lock, run on the loop's thread one by one in order; the loop
//         is woken by one message to the application window at a time
//   MakeFormBackend (form_window)
//     [x] Show (to the front), Close (hidden, then TForm::NotifyClosed), Visible
//     [x] caption, fixed dialog border with the close box only, the program's icon
//     [x] client size and position
//     [x] kept inside the monitor's work area when shown (KeepInside)
//     [x] colours (system colours from GetSysColor), fonts
//     [x] tab order and first focus from the core (focus_order); Tab selects an edit's text
//     [x] Enter presses the focused button, or else the default button; Esc the cancel
//         button (with none, nothing); Alt and a button's or a named label's mnemonic
//     [x] a "unicode" window: its texts pass as UTF-8 through the -W functions (wide_text);
//         any other window's as 8-bit text of the ANSI code page, as ever
//     [x] files dropped on a window that accepts them: DragAcceptFiles, WM_DROPFILES
//     [x] scaling: to the screen's DPI, and again on WM_DPICHANGED (form_dpi)
//   The controls (a file each, `<kind>_control`, with its Make<Kind>; controls)
//     [x] TEdit: EditBackend (Text, SetText, Color, SetColor), read-only; a paste keeps the
//         text up to its first line break (the EDIT control's own way)
//     [x] TButton: Click on a press, the default button
//     [x] TLabel: alignment, transparent or coloured, autoSize, focusControl (made right
//         before its control, which Windows then names by it)
//     [x] TImage: picture and picture2x, painted into the form's background
//     [x] TMemo: lines, read-only, word wrap, scroll bars, align client
//     [x] SetView on every control (control_view): shown, enabled, a label's caption, a
//         memo's lines, a drop-down list's items and choice, a progress bar's position, a
//         drawn picture; "enabled": false from the definition
//     [x] Focus on every control's view (control_view): SetFocus on its window
//     [x] TButton: cancel, the one Esc presses
//     [x] TComboBox: a COMBOBOX drop-down list; the user's choice (CBN_SELCHANGE) reaches
//         UserChose; its open list follows the DPI
//     [x] TProgressBar: the common controls' progress bar (comctl32)
//     [x] TPaintBox: a window of its own class drawing the picture with GDI at the form's
//         DPI, again after a DPI change
//     [x] accessibleName of a control with a window, and accessibleNameFollowsText on an
//         edit: the name annotation of Active Accessibility (accessible_name)
//     [ ] accessibleName of a picture, which has no window to carry it (FIXME: a window of
//         its own, empty at the bottom of the controls, was tried and painted over them)
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/forms/backend.h"
#include "platform/forms/win32/com_apartment.h"
#include "platform/forms/win32/handles.h"

namespace kvor::forms::win32 {

// One per program. Its window stays invisible (zero size) but owns every form, so that the
// task bar shows one button for the program, labelled with the application title rather than
// a window's caption, and activating that button activates the form used last.
class Win32Application final : public ApplicationBackend {
  public:
    Win32Application();
    ~Win32Application() override;

    const std::string& Title() const override { return title_; }
    void RunUntilQuit() override;
    void Quit() override;
    // A task-modal box: every window of the program is disabled until OK is pressed.
    void ShowErrorBox(const std::string& title, const std::string& message) override;
    MessageAnswer ShowMessage(const MessageRequest& request) override;
    std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override;
    void OpenWithSystem(const std::string& path) override;
    void Post(std::function<void()> work) override;

    // The hidden window that owns the forms.
    HWND Window() const { return window_.get(); }

    // Forms register while they exist; the first one registered is the main form, which the
    // task bar button's Close closes.
    void AddForm(HWND form);
    void RemoveForm(HWND form);
    // Remembers the form that was active last, which the application window hands the
    // activation on to.
    void SetLastActive(HWND form) { last_active_ = form; }

    // The running application, or nullptr.
    static Win32Application* Current();

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    HWND FormToActivate() const;
    void RunPosted();

    // Wakes the loop for the posted work (Post).
    static constexpr UINT kRunPosted = WM_APP + 1;

    ComApartment com_;  // WIC decodes the pictures through COM
    std::string title_;
    std::vector<HWND> forms_;
    HWND last_active_ = nullptr;
    bool quit_ = false;
    std::mutex posted_mutex_;
    std::deque<std::function<void()>> posted_;  // under posted_mutex_
    bool wake_posted_ = false;                  // under posted_mutex_: a kRunPosted waits
    // Last: destroyed first, while the state that its procedure reads is still there.
    UniqueWindow window_;
};

}  // namespace kvor::forms::win32
