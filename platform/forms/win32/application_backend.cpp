#include "platform/forms/win32/application_backend.h"

#include <algorithm>
#include <stdexcept>

#include <shellapi.h>

#include "platform/forms/exception_handler.h"
#include "platform/forms/win32/application_title.h"
#include "platform/forms/win32/file_dialog.h"
#include "platform/forms/win32/wide_text.h"
#include "platform/forms/win32/win32_error.h"
#include "platform/forms/win32/window_class.h"
#include "platform/forms/win32/window_menu.h"

namespace kvor::forms::win32 {
namespace {

constexpr wchar_t kApplicationClass[] = L"KvorApplication";

Win32Application* current = nullptr;

}  // namespace

Win32Application::Win32Application() : title_(ApplicationTitle(ExecutablePath())) {
    RegisterWindowClass(kApplicationClass, &Procedure);
    // Zero size: it is never seen itself, only its task bar button.
    HWND window = CreateWindowExW(0, kApplicationClass, Widen(title_).c_str(),
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (window == nullptr) {
        ThrowLastError("CreateWindowEx (application window)");
    }
    window_.reset(window);
    KeepMoveAndClose(window);
    ShowProgramIcon(window);  // the task bar button's
    // Shown from the start, before any form: the task bar gives it its button when a window
    // of the program comes or goes.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    current = this;
}

Win32Application::~Win32Application() {
    if (current == this) {
        current = nullptr;
    }
}

Win32Application* Win32Application::Current() {
    return current;
}

void Win32Application::AddForm(HWND form) {
    forms_.push_back(form);
}

void Win32Application::RemoveForm(HWND form) {
    std::erase(forms_, form);
    if (last_active_ == form) {
        last_active_ = nullptr;
    }
}

HWND Win32Application::FormToActivate() const {
    if (last_active_ != nullptr && IsWindowVisible(last_active_)) {
        return last_active_;
    }
    const auto shown = std::find_if(forms_.begin(), forms_.end(), IsWindowVisible);
    return shown != forms_.end() ? *shown : nullptr;
}

void Win32Application::RunUntilQuit() {
    quit_ = false;
    if (HWND form = FormToActivate()) {
        SetForegroundWindow(form);
    }
    MSG message;
    while (!quit_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Application::Quit() {
    quit_ = true;
    PostMessageW(window_.get(), WM_NULL, 0, 0);  // wakes GetMessage to see the flag
}

void Win32Application::ShowErrorBox(const std::string& title, const std::string& message) {
    // No owner and MB_TASKMODAL: every window of this thread is disabled while the box is open.
    // The message is UTF-8, as the system's error texts and file names are; the title comes from
    // the program's file name in the ANSI code page.
    std::wstring wide_title(title.size(), L'\0');
    wide_title.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, title.data(), static_cast<int>(title.size()),
                            wide_title.data(), static_cast<int>(wide_title.size()))));
    MessageBoxW(nullptr, Widen(message).c_str(), wide_title.c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

LRESULT CALLBACK Win32Application::Procedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Application*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && self->window_.get() == window) {
        try {
            return self->Handle(message, wparam, lparam);
        } catch (...) {
            HandleException();
            return 0;
        }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Application::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_ACTIVATE:
            // Activated through its task bar button: the form in use takes over.
            if (LOWORD(wparam) != WA_INACTIVE) {
                if (HWND form = FormToActivate()) {
                    PostMessageW(window_.get(), WM_APP, 0, reinterpret_cast<LPARAM>(form));
                }
            }
            return 0;
        case WM_APP:
            SetActiveWindow(reinterpret_cast<HWND>(lparam));
            return 0;
        case kRunPosted:
            RunPosted();
            return 0;
        case WM_CLOSE:
            // "Close" on the task bar button closes the main form, which ends the program.
            if (!forms_.empty()) {
                PostMessageW(forms_.front(), WM_CLOSE, 0, 0);
            }
            return 0;
        default:
            return DefWindowProcW(window_.get(), message, wparam, lparam);
    }
}

namespace {

UINT IconAndButtons(MessageKind kind) {
    switch (kind) {
        case MessageKind::kInformation:
            return MB_ICONINFORMATION | MB_OK;
        case MessageKind::kQuestion:
            return MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2;
        case MessageKind::kError:
            break;
    }
    return MB_ICONERROR | MB_OK;
}

}  // namespace

MessageAnswer Win32Application::ShowMessage(const MessageRequest& request) {
    // Task-modal, as the error box: every window of the program waits for the answer.
    const int answer =
        MessageBoxW(nullptr, Widen(request.message).c_str(), Widen(request.title).c_str(),
                    IconAndButtons(request.kind) | MB_TASKMODAL | MB_SETFOREGROUND);
    switch (answer) {
        case IDYES:
            return MessageAnswer::kYes;
        case IDNO:
            return MessageAnswer::kNo;
        default:
            return request.kind == MessageKind::kQuestion ? MessageAnswer::kNo : MessageAnswer::kOk;
    }
}

std::optional<std::string> Win32Application::ChooseFileToOpen(const FileDialogRequest& request) {
    return win32::ChooseFileToOpen(FormToActivate(), request);
}

void Win32Application::OpenWithSystem(const std::string& path) {
    const std::wstring wide = Widen(path);
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    // No box of the shell's own: the program reports the failure in its words.
    execute.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    execute.lpVerb = L"open";
    execute.lpFile = wide.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&execute)) {
        const std::string reason = SystemMessage(HRESULT_FROM_WIN32(GetLastError()));
        throw std::runtime_error("cannot open \"" + path + "\"" +
                                 (reason.empty() ? std::string() : ": " + reason));
    }
}

// One wake-up message waits in the queue at a time, however much is posted, so that a flood
// of posts never fills the thread's message queue; each wake-up runs one piece of work and
// posts the next wake-up first, so that a modal loop inside the work runs the rest.
void Win32Application::Post(std::function<void()> work) {
    bool wake = false;
    {
        const std::lock_guard lock(posted_mutex_);
        posted_.push_back(std::move(work));
        wake = !wake_posted_;
        wake_posted_ = true;
    }
    if (wake) {
        PostMessageW(window_.get(), kRunPosted, 0, 0);
    }
}

void Win32Application::RunPosted() {
    std::function<void()> work;
    bool more = false;
    {
        const std::lock_guard lock(posted_mutex_);
        if (posted_.empty()) {
            wake_posted_ = false;
            return;
        }
        work = std::move(posted_.front());
        posted_.pop_front();
        more = !posted_.empty();
        wake_posted_ = more;
    }
    if (more) {
        PostMessageW(window_.get(), kRunPosted, 0, 0);
    }
    work();
}

}  // namespace kvor::forms::win32

namespace kvor::forms {

// The title comes from the executable's own path as Windows knows it (GetModuleFileName),
// whatever argv[0] says.
std::unique_ptr<ApplicationBackend> MakeApplicationBackend(const char*) {
    return std::make_unique<win32::Win32Application>();
}

}  // namespace kvor::forms
