/*
 * Makes a form's top-level window and turns its messages into calls on the form and its controls.
 * The constructor prepares font, colours and background at one DPI, then makes the window, then
 * its controls, and rescales them all if the window turns out to stand on a screen of another DPI.
 * Procedure ties the window to its object during creation and hands messages to HandleMessage,
 * which paints, colours the controls, reports clicks, choices and dropped files, and keeps the
 * focus across activation. Closing only hides the window; it lasts as long as the object.
 */
#include "platform/forms/win32/form_window.h"

#include <string>
#include <vector>

#include <shellapi.h>

#include "platform/forms/button.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/exception_handler.h"
#include "platform/forms/win32/accessible_name.h"
#include "platform/forms/win32/application_backend.h"
#include "platform/forms/win32/form_background.h"
#include "platform/forms/win32/gdi_resources.h"
#include "platform/forms/win32/screen_dpi.h"
#include "platform/forms/win32/wide_text.h"
#include "platform/forms/win32/win32_error.h"
#include "platform/forms/win32/window_class.h"
#include "platform/forms/win32/window_menu.h"
#include "platform/forms/window_placement.h"

namespace kvor::forms::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"KvorForm";

// A fixed dialog frame: a caption with the close box only, no resizing.
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// Both styles go to AdjustWindowRectEx as well as to CreateWindowExW. A style changed for one of
// them alone would give a client area of the wrong size.
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

}  // namespace

// The members are initialised in the order of their declaration, not of this list: dpi_ has to
// stay declared before font_ and background_, and colour_ before background_, since their
// initialisers read it.
FormWindow::FormWindow(TForm& form)
    : form_(form),
      dpi_(ScreenDpi()),
      font_(MakeFont(form.Definition().font, dpi_)),
      colour_(ToColorRef(form.Definition().colour)),
      text_colour_(form.Definition().font.colour ? ToColorRef(*form.Definition().font.colour)
                                                 : GetSysColor(COLOR_WINDOWTEXT)),
      background_(PaintFormBackground(form.Definition(), dpi_, colour_)) {
    MakeWindow();
    MakeControls();
    // Made on a screen of another DPI than the system's, the window gets no WM_DPICHANGED:
    // it is scaled once here, where it stands.
    if (const int dpi = WindowDpi(window_.get()); dpi != 0 && dpi != dpi_) {
        // The window's own rectangle stands in for Windows' suggestion: the corner stays where it
        // is, and ChangeDpi then corrects the size to the scaled client area.
        RECT frame;
        GetWindowRect(window_.get(), &frame);
        ChangeDpi(dpi, frame);
    }
    // Last, because a constructor that throws runs no destructor: a form that fails before this
    // point was never added, so there is nothing to remove.
    if (Win32Application* application = Win32Application::Current()) {
        application->AddForm(window_.get());
    }
}

FormWindow::~FormWindow() {
    for (const auto& control : controls_) {
        // The controls outlive the window by a little: nothing they change reaches it now.
        if (control != nullptr && control->window != nullptr) {
            control->control->SetView(nullptr);
        }
    }
    // The windows still exist here, since window_ is destroyed only after this body; the handles
    // passed on below are still valid.
    for (const auto& control : controls_) {
        if (control != nullptr && !control->accessible_name.empty()) {
            ClearAccessibleName(control->window);
        }
    }
    if (Win32Application* application = Win32Application::Current()) {
        application->RemoveForm(window_.get());
    }
}

void FormWindow::MakeWindow() {
    RegisterWindowClass(kFormClass, &Procedure);
    const FormDefinition& definition = form_.Definition();
    // The client area is laid at 0,0 and grown outwards by the frame, so left and top turn
    // negative. With borders of 3 and a caption edge of 26, a client area of 400 by 300 gives {-3,
    // -26, 403, 303}, a window of 406 by 329.
    RECT frame{0, 0, Scaled(definition.client_size.width, dpi_),
               Scaled(definition.client_size.height, dpi_)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    Win32Application* application = Win32Application::Current();
    HWND window = CreateWindowExW(kExStyle, kFormClass, Widen(definition.caption).c_str(), kStyle,
                                  Scaled(definition.position.left, dpi_),
                                  Scaled(definition.position.top, dpi_), frame.right - frame.left,
                                  frame.bottom - frame.top,
                                  application != nullptr ? application->Window() : nullptr, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (window == nullptr) {
        ThrowLastError("CreateWindowEx (" + definition.name + ")");
    }
    // Owned from here on, so that an exception further down destroys the window. Messages sent
    // while CreateWindowExW runs reach HandleMessage with window_ still empty.
    window_.reset(window);
    KeepMoveAndClose(window);
    ShowProgramIcon(window);
    if (definition.accept_files) {
        DragAcceptFiles(window, TRUE);
    }
}

void FormWindow::TakeDroppedFiles(HDROP drop) {
    std::vector<std::string> paths;
    // The index 0xFFFFFFFF asks for the number of files instead of a path.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
        // Without a buffer the call returns the length without the null. For C:\\a.txt, 8
        // characters, the buffer holds 9, and the second call returns 8, which drops the null.
        std::wstring path(DragQueryFileW(drop, index, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, index, path.data(), static_cast<UINT>(path.size())));
        paths.push_back(Narrow(path));
    }
    // Given back before the handler runs, which may well open a box of its own.
    DragFinish(drop);
    form_.NotifyFilesDropped(std::move(paths));
}

// Controls aligned to the client area fill it whole. `area` is kept in step with the window
// because ControlColours places the background by it. ChangeDpi calls this after its resize, to
// replace the rectangle it scaled from the definition.
void FormWindow::FollowClientSize() {
    RECT client;
    GetClientRect(window_.get(), &client);
    for (const auto& control : controls_) {
        if (control->window != nullptr && control->control->Definition().align_client) {
            control->area = {0, 0, client.right, client.bottom};
            MoveWindow(control->window, 0, 0, client.right, client.bottom, TRUE);
        }
    }
}

void FormWindow::KeepOnScreen() {
    RECT frame;
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the size is filled in.
    monitor.cbSize = sizeof monitor;
    if (!GetWindowRect(window_.get(), &frame) ||
        !GetMonitorInfoW(MonitorFromWindow(window_.get(), MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;  // left where it is
    }
    const RECT& work = monitor.rcWork;
    // Edges become left, top, width and height. Left of the main screen they can be negative: a
    // work area with edges {-1920, 0, 0, 1040} becomes {-1920, 0, 1920, 1040}.
    const Rect placed =
        KeepInside({frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top},
                   {work.left, work.top, work.right - work.left, work.bottom - work.top});
    // Only the corner is taken over; the window keeps its size.
    if (placed.left != frame.left || placed.top != frame.top) {
        SetWindowPos(window_.get(), nullptr, placed.left, placed.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void FormWindow::Show() {
    // The place is corrected only when the form was hidden. One that is already visible stays
    // where the user put it and is just brought to the front.
    if (!IsWindowVisible(window_.get())) {
        // In device pixels, the frame at the window's DPI: at every scale.
        KeepOnScreen();
        ShowWindow(window_.get(), SW_SHOWNORMAL);
    }
    SetWindowPos(window_.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window_.get());
    SetActiveWindow(window_.get());
}

void FormWindow::Close() {
    // Takes the same path as the close box. Being sent, not posted, it has hidden the window and
    // told the form by the time it returns.
    SendMessageW(window_.get(), WM_CLOSE, 0, 0);
}

bool FormWindow::Visible() const {
    return IsWindowVisible(window_.get()) != FALSE;
}

ControlWindow* FormWindow::FindControl(HWND window) {
    for (const auto& control : controls_) {
        if (control->window == window) {
            return control.get();
        }
    }
    return nullptr;
}

// The returned brush stays owned by this object and must outlive the control's painting; Windows
// doesn't delete it. nullptr means that the child isn't one of controls_, and the caller falls
// back to the default colours.
HBRUSH FormWindow::ControlColours(HWND child, HDC dc) {
    ControlWindow* control = FindControl(child);
    if (control == nullptr) {
        return nullptr;
    }
    SetTextColor(dc, control->text_colour);
    if (control->back_colour) {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, *control->back_colour);
        return control->back_brush.get();
    }
    // Transparent: the control's part of the background, the picture included.
    SetBkMode(dc, TRANSPARENT);
    // For a control at 40,60 the origin is -40,-60, which brings the background's pixel 40,60 to
    // the control's own 0,0.
    SetBrushOrgEx(dc, -control->area.left, -control->area.top, nullptr);
    return background_.brush.get();
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // The first message that carries the creation parameter, here the FormWindow passed by
    // MakeWindow. It also goes on to DefWindowProcW through HandleMessage, whose answer lets the
    // creation continue.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Windows may send messages before WM_NCCREATE, such as WM_GETMINMAXINFO, when no object is
    // tied to the window yet.
    if (self == nullptr) {
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // No exception may unwind through Windows' frames: the default handler reports it.
    try {
        return self->HandleMessage(window, message, wparam, lparam);
    } catch (...) {
        HandleException();
        return 0;
    }
}

LRESULT FormWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_ERASEBKGND:
            DrawFormBackground(reinterpret_cast<HDC>(wparam), background_);
            // Nonzero tells Windows that the background is done, so it doesn't erase with the
            // class brush over it.
            return 1;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
            if (HBRUSH brush =
                    ControlColours(reinterpret_cast<HWND>(lparam), reinterpret_cast<HDC>(wparam))) {
                return reinterpret_cast<LRESULT>(brush);
            }
            break;
        case WM_COMMAND:
            if (HIWORD(wparam) == EN_CHANGE && lparam != 0) {
                ControlWindow* control = FindControl(reinterpret_cast<HWND>(lparam));
                if (control != nullptr && control->control->Definition().name_follows_text) {
                    NameAfterText(*control);
                }
                return 0;
            }
            if (HIWORD(wparam) == CBN_SELCHANGE && lparam != 0) {
                ControlWindow* control = FindControl(reinterpret_cast<HWND>(lparam));
                // Notification codes are numbered separately for each class of control, so the
                // kind is checked before the cast. Windows sends this one for the user's choice,
                // not for a selection set by CB_SETCURSEL.
                if (control != nullptr && control->control->Kind() == ControlKind::kComboBox) {
                    const auto chosen =
                        static_cast<int>(SendMessageW(control->window, CB_GETCURSEL, 0, 0));
                    static_cast<TComboBox*>(control->control)->UserChose(chosen);
                    return 0;
                }
            }
            // BN_CLICKED is 0, as is the code of a menu command; a nonzero lparam tells that a
            // control sent it.
            if (HIWORD(wparam) == BN_CLICKED && lparam != 0) {
                ControlWindow* control = FindControl(reinterpret_cast<HWND>(lparam));
                if (control != nullptr && control->control->Kind() == ControlKind::kButton) {
                    static_cast<TButton*>(control->control)->Click();
                    return 0;
                }
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wparam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                // Only a child is remembered, so focus_ keeps the last control when the window
                // itself had the focus.
                if (focus != nullptr && IsChild(window, focus)) {
                    focus_ = focus;
                }
            } else {
                if (Win32Application* application = Win32Application::Current()) {
                    application->SetLastActive(window);
                }
                if (focus_ != nullptr && IsWindowVisible(focus_) && IsWindowEnabled(focus_)) {
                    SetFocus(focus_);
                } else {
                    FocusFirst();
                }
            }
            // Not passed on: DefWindowProcW would set the focus to the form's window and undo the
            // choice made above.
            return 0;
        case WM_DROPFILES:
            if (form_.Definition().accept_files) {
                TakeDroppedFiles(reinterpret_cast<HDROP>(wparam));
                return 0;
            }
            break;
        case WM_KEYDOWN:
            // The window itself has the focus only when no control can take it.
            if (wparam == VK_ESCAPE) {
                PressCancelButton();
                return 0;
            }
            break;
        case WM_SYSCHAR:
            if (PressMnemonic(static_cast<wchar_t>(wparam))) {
                return 0;
            }
            break;
        case WM_SIZE:
            FollowClientSize();
            return 0;
        case WM_DPICHANGED:
            // Both words of wparam hold the same DPI, so either would do. The rectangle is read
            // during the message only, while the pointer is valid.
            ChangeDpi(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
            return 0;
        case WM_CLOSE:
            // Hidden, never destroyed here: the application owns the form to the end.
            ShowWindow(window, SW_HIDE);
            // After hiding, so that the form's handler already finds Visible() false. Returning 0
            // keeps DefWindowProcW from destroying the window.
            form_.NotifyClosed();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace kvor::forms::win32

namespace kvor::forms {

// The window keeps a reference to `form`, which therefore has to outlive the backend.
std::unique_ptr<FormBackend> MakeFormBackend(TForm& form) {
    return std::make_unique<win32::FormWindow>(form);
}

}  // namespace kvor::forms
