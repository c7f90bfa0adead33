// The application object's Win32 part: COM for the window thread, the hidden application
// window that carries the task bar button, the message loop and the error box; its source
// also holds MakeApplicationBackend.
#pragma once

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

    ComApartment com_;  // WIC decodes the pictures through COM
    std::string title_;
    std::vector<HWND> forms_;
    HWND last_active_ = nullptr;
    bool quit_ = false;
    // Last: destroyed first, while the state that its procedure reads is still there.
    UniqueWindow window_;
};

}  // namespace kvor::forms::win32
