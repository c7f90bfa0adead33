#include "platform/forms/win32/form_window.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "platform/forms/button.h"
#include "platform/forms/edit.h"
#include "platform/forms/exception_handler.h"
#include "platform/forms/win32/control_resources.h"
#include "platform/forms/win32/edit_field.h"
#include "platform/forms/win32/form_background.h"
#include "platform/forms/win32/gdi_resources.h"
#include "platform/forms/win32/screen_dpi.h"
#include "platform/forms/win32/wide_text.h"
#include "platform/forms/win32/win32_application.h"
#include "platform/forms/win32/win32_error.h"
#include "platform/forms/win32/window_class.h"
#include "platform/forms/win32/window_menu.h"

namespace kvor::forms::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KvorForm";
// Where a control window keeps its form, for the keys that the form decides about.
constexpr wchar_t kFormProperty[] = L"KvorForm";

// A fixed dialog frame: a caption with the close box only, no resizing.
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

bool KeyDown(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// A WM_KEYDOWN of a key held down: its previous state (bit 30) is down.
bool KeyRepeated(LPARAM flags) {
    return (flags & 0x40000000) != 0;
}

// A label that names a control is made right before it, so that Windows (and with it every
// screen reader) takes the label's text as that control's name.
std::vector<std::size_t> CreationOrder(const std::vector<ControlDefinition>& controls) {
    std::vector<std::size_t> order;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (!controls[index].focus_control.empty()) {
            continue;  // made with its control
        }
        for (std::size_t label = 0; label < controls.size(); ++label) {
            if (controls[label].focus_control == controls[index].name) {
                order.push_back(label);
            }
        }
        order.push_back(index);
    }
    return order;
}

}  // namespace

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
        RECT frame;
        GetWindowRect(window_.get(), &frame);
        ChangeDpi(dpi, frame);
    }
    if (Win32Application* application = Win32Application::Current()) {
        application->AddForm(window_.get());
    }
}

FormWindow::~FormWindow() {
    if (Win32Application* application = Win32Application::Current()) {
        application->RemoveForm(window_.get());
    }
}

void FormWindow::MakeWindow() {
    RegisterWindowClass(kClassName, &Procedure);
    const FormDefinition& definition = form_.Definition();
    RECT frame{0, 0, Scaled(definition.client_size.width, dpi_),
               Scaled(definition.client_size.height, dpi_)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    Win32Application* application = Win32Application::Current();
    HWND window = CreateWindowExW(kExStyle, kClassName, Widen(definition.caption).c_str(), kStyle,
                                  Scaled(definition.position.left, dpi_),
                                  Scaled(definition.position.top, dpi_), frame.right - frame.left,
                                  frame.bottom - frame.top,
                                  application != nullptr ? application->Window() : nullptr, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (window == nullptr) {
        ThrowLastError("CreateWindowEx (" + definition.name + ")");
    }
    window_.reset(window);
    KeepMoveAndClose(window);
    ShowProgramIcon(window);
}

void FormWindow::MakeControls() {
    const std::vector<ControlDefinition>& definitions = form_.Definition().controls;
    const auto& controls = form_.Controls();
    controls_.resize(controls.size());
    for (const std::size_t index : CreationOrder(definitions)) {
        auto made = std::make_unique<ControlWindow>();
        made->control = controls[index].get();
        made->area = Scaled(definitions[index].geometry, dpi_);
        controls_[index] = std::move(made);
        MakeControl(*controls_[index]);
    }
    // The tab order of the definition; controls without one come last, in the definition's
    // order.
    for (const auto& control : controls_) {
        if (control->window != nullptr && TakesFocus(control->control->Kind())) {
            tab_order_.push_back(control.get());
        }
    }
    std::stable_sort(tab_order_.begin(), tab_order_.end(), [](const auto* a, const auto* b) {
        return a->control->Definition().tab_order.value_or(INT_MAX) <
               b->control->Definition().tab_order.value_or(INT_MAX);
    });
    FollowClientSize();
}

void FormWindow::MakeControl(ControlWindow& control) {
    const ControlDefinition& definition = control.control->Definition();
    if (definition.kind == ControlKind::kImage) {
        return;  // drawn as part of the background
    }
    if (definition.font) {
        control.font = MakeFont(*definition.font, dpi_);
    }
    control.text_colour = definition.font && definition.font->colour
                              ? ToColorRef(*definition.font->colour)
                              : text_colour_;
    const wchar_t* window_class = L"EDIT";
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (definition.visible ? WS_VISIBLE : 0);
    DWORD ex_style = 0;
    std::wstring text = Widen(definition.text);
    switch (definition.kind) {
        case ControlKind::kEdit:
            style |= WS_TABSTOP | ES_AUTOHSCROLL | (definition.read_only ? ES_READONLY : 0);
            ex_style = WS_EX_CLIENTEDGE;
            control.back_colour =
                definition.colour ? ToColorRef(*definition.colour) : GetSysColor(COLOR_WINDOW);
            break;
        case ControlKind::kMemo:
            style |= WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                     (definition.read_only ? ES_READONLY : 0) |
                     (definition.vertical_scroll_bar ? WS_VSCROLL : 0) |
                     (definition.horizontal_scroll_bar ? WS_HSCROLL : 0) |
                     (definition.word_wrap ? 0 : ES_AUTOHSCROLL);
            ex_style = WS_EX_CLIENTEDGE;
            control.back_colour =
                definition.colour ? ToColorRef(*definition.colour) : GetSysColor(COLOR_WINDOW);
            text.clear();  // its lines are 8-bit text, set below
            break;
        case ControlKind::kButton:
            window_class = L"BUTTON";
            style |= WS_TABSTOP | (definition.is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            break;
        case ControlKind::kLabel:
            window_class = L"STATIC";
            style |= SS_NOPREFIX | (definition.alignment == Alignment::kCentre  ? SS_CENTER
                                    : definition.alignment == Alignment::kRight ? SS_RIGHT
                                                                                : SS_LEFT);
            if (!definition.transparent) {
                control.back_colour = definition.colour ? ToColorRef(*definition.colour) : colour_;
            }
            break;
        case ControlKind::kImage:
            return;
    }
    if (control.back_colour) {
        control.back_brush = MakeSolidBrush(*control.back_colour);
    }
    HWND window = CreateWindowExW(ex_style, window_class, text.c_str(), style, control.area.left,
                                  control.area.top, control.area.width, control.area.height,
                                  window_.get(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        ThrowLastError("CreateWindowEx (" + definition.name + ")");
    }
    control.window = window;
    SendMessageW(window, WM_SETFONT,
                 reinterpret_cast<WPARAM>(control.font ? control.font.get() : font_.get()), FALSE);

    switch (definition.kind) {
        case ControlKind::kEdit:
            SendMessageW(window, EM_SETLIMITTEXT, 0, 0);  // no length limit
            static_cast<TEdit*>(control.control)
                ->SetBackend(std::make_unique<EditField>(window, control));
            break;
        case ControlKind::kMemo:
            SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
            if (!definition.lines.empty()) {
                SetWindowTextA(window, MemoText(form_.Definition(), definition).c_str());
            }
            break;
        case ControlKind::kButton:
            if (definition.is_default) {
                default_button_ = &control;
            }
            break;
        case ControlKind::kLabel:
            if (definition.auto_size) {
                FitLabelToText(control);
            }
            break;
        case ControlKind::kImage:
            break;
    }
    if (definition.kind != ControlKind::kLabel) {
        // Subclassed the classic way, which needs no common-controls library of any version.
        SetPropW(window, kFormProperty, this);
        control.original_procedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProcedure)));
    }
}

void FormWindow::FitLabelToText(ControlWindow& control) {
    const HWND window = control.window;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;  // not measurable now: the label keeps the size it has
    }
    RECT extent{0, 0, 0, 0};
    int measured = 0;
    {
        const Selection font(dc, control.font ? control.font.get() : font_.get());
        measured = DrawTextW(dc, text.c_str(), -1, &extent, DT_CALCRECT | DT_NOPREFIX);
    }
    ReleaseDC(window, dc);
    if (measured == 0) {
        return;
    }
    control.area.width = extent.right;
    control.area.height = extent.bottom;
    SetWindowPos(window, nullptr, 0, 0, extent.right, extent.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::ChangeDpi(int dpi, const RECT& suggested) {
    const FormDefinition& definition = form_.Definition();
    // Everything new is made before anything is given up, so that a failure leaves the form
    // whole at its old DPI; an old font goes only when no control is drawn with it any more.
    UniqueFont font = MakeFont(definition.font, dpi);
    FormBackground background = PaintFormBackground(definition, dpi, colour_);
    std::vector<UniqueFont> control_fonts(controls_.size());
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        const ControlDefinition& control = controls_[index]->control->Definition();
        if (controls_[index]->window != nullptr && control.font) {
            control_fonts[index] = MakeFont(*control.font, dpi);
        }
    }
    dpi_ = dpi;
    background_ = std::move(background);
    // The form's font is the new one before any label is measured with it; the old one is
    // kept until every control has been given the new one.
    const UniqueFont old_font = std::exchange(font_, std::move(font));
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        ControlWindow& control = *controls_[index];
        if (control.window == nullptr) {
            continue;
        }
        const ControlDefinition& control_definition = control.control->Definition();
        control.area = Scaled(control_definition.geometry, dpi_);
        SetWindowPos(control.window, nullptr, control.area.left, control.area.top,
                     control.area.width, control.area.height, SWP_NOZORDER | SWP_NOACTIVATE);
        const HFONT drawn_with = control_fonts[index] ? control_fonts[index].get() : font_.get();
        SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(drawn_with), FALSE);
        control.font = std::move(control_fonts[index]);
        if (control_definition.kind == ControlKind::kLabel && control_definition.auto_size) {
            FitLabelToText(control);
        }
    }

    // Windows' rectangle, which keeps the window where it was on the screen; its size is then
    // set right for the client area, since the frame does not grow by the same ratio.
    const HWND window = window_.get();
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(window, &client);
    const int width_short = Scaled(definition.client_size.width, dpi_) - client.right;
    const int height_short = Scaled(definition.client_size.height, dpi_) - client.bottom;
    if (width_short != 0 || height_short != 0) {
        RECT frame;
        GetWindowRect(window, &frame);
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + width_short,
                     frame.bottom - frame.top + height_short,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FollowClientSize();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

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

void FormWindow::Show() {
    if (!IsWindowVisible(window_.get())) {
        ShowWindow(window_.get(), SW_SHOWNORMAL);
    }
    SetWindowPos(window_.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window_.get());
    SetActiveWindow(window_.get());
}

void FormWindow::Close() {
    SendMessageW(window_.get(), WM_CLOSE, 0, 0);
}

bool FormWindow::Visible() const {
    return IsWindowVisible(window_.get()) != FALSE;
}

HWND FormWindow::ControlHandle(std::string_view name) const {
    for (const auto& control : controls_) {
        if (control->control->Name() == name) {
            return control->window;
        }
    }
    return nullptr;
}

ControlWindow* FormWindow::FindControl(HWND window) {
    for (const auto& control : controls_) {
        if (control->window == window) {
            return control.get();
        }
    }
    return nullptr;
}

void FormWindow::FocusFirst() {
    for (ControlWindow* control : tab_order_) {
        if (IsWindowVisible(control->window) && IsWindowEnabled(control->window)) {
            SetFocus(control->window);
            return;
        }
    }
    SetFocus(window_.get());
}

void FormWindow::MoveFocus(bool backwards) {
    if (tab_order_.empty()) {
        return;
    }
    const HWND focus = GetFocus();
    const auto count = static_cast<std::ptrdiff_t>(tab_order_.size());
    std::ptrdiff_t at = std::find_if(tab_order_.begin(), tab_order_.end(),
                                     [focus](const auto* c) { return c->window == focus; }) -
                        tab_order_.begin();
    if (at == count) {
        at = backwards ? 0 : count - 1;
    }
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const std::ptrdiff_t next = ((at + (backwards ? -step : step)) % count + count) % count;
        ControlWindow* control = tab_order_[static_cast<std::size_t>(next)];
        if (IsWindowVisible(control->window) && IsWindowEnabled(control->window)) {
            SetFocus(control->window);
            if (control->control->Kind() == ControlKind::kEdit) {
                SendMessageW(control->window, EM_SETSEL, 0, -1);  // by keyboard: all selected
            }
            return;
        }
    }
}

void FormWindow::PressDefaultButton() {
    if (default_button_ != nullptr && IsWindowVisible(default_button_->window) &&
        IsWindowEnabled(default_button_->window)) {
        static_cast<TButton*>(default_button_->control)->Click();
    }
}

bool FormWindow::HandleControlKey(ControlWindow& control, UINT message, WPARAM key, LPARAM flags) {
    const ControlDefinition& definition = control.control->Definition();
    // A memo that can be typed into takes Enter as a line end.
    const bool takes_enter = definition.kind == ControlKind::kMemo && !definition.read_only;
    if (message == WM_CHAR) {
        // The characters of the keys handled below, which the control would only beep at.
        return key == '\t' || key == 0x1B || ((key == '\r' || key == '\n') && !takes_enter);
    }
    switch (key) {
        case VK_TAB:
            if (KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) {
                return false;
            }
            MoveFocus(KeyDown(VK_SHIFT));
            return true;
        case VK_RETURN:
            if (takes_enter) {
                return false;
            }
            if (definition.kind == ControlKind::kButton) {
                // A button is pressed once however long Enter is held, as Space presses it.
                if (!KeyRepeated(flags)) {
                    static_cast<TButton*>(control.control)->Click();
                }
            } else {
                PressDefaultButton();
            }
            return true;
        case VK_ESCAPE:
            return true;  // no cancel button: nothing happens
        default:
            return false;
    }
}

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
    SetBrushOrgEx(dc, -control->area.left, -control->area.top, nullptr);
    return background_.brush.get();
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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
            return 0;
        case WM_SIZE:
            FollowClientSize();
            return 0;
        case WM_DPICHANGED:
            ChangeDpi(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
            return 0;
        case WM_CLOSE:
            // Hidden, never destroyed here: the application owns the form to the end.
            ShowWindow(window, SW_HIDE);
            form_.NotifyClosed();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK FormWindow::ControlProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
    auto* self = static_cast<FormWindow*>(GetPropW(window, kFormProperty));
    ControlWindow* control = self != nullptr ? self->FindControl(window) : nullptr;
    if (control == nullptr) {
        return DefWindowProcW(window, message, wparam, lparam);
    }
    const WNDPROC original = control->original_procedure;
    try {
        if ((message == WM_KEYDOWN || message == WM_CHAR) &&
            self->HandleControlKey(*control, message, wparam, lparam)) {
            return 0;
        }
    } catch (...) {
        HandleException();
        return 0;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(window, kFormProperty);
    }
    return CallWindowProcW(original, window, message, wparam, lparam);
}

}  // namespace kvor::forms::win32
