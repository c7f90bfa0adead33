#include "platform/forms/win32/form_window.h"

#include <string>
#include <utility>

#include "platform/forms/control_resources.h"
#include "platform/forms/edit.h"
#include "platform/forms/focus_order.h"
#include "platform/forms/win32/edit_backend.h"
#include "platform/forms/win32/gdi_resources.h"
#include "platform/forms/win32/screen_dpi.h"
#include "platform/forms/win32/wide_text.h"
#include "platform/forms/win32/win32_error.h"

namespace kvor::forms::win32 {
namespace {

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

std::string EditLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (at > 0) {
            joined += "\r\n";
        }
        joined += lines[at];
    }
    return joined;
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
    tab_order_ = TabOrder(definitions);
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
                SetWindowTextA(window,
                               EditLines(MemoLines(form_.Definition(), definition)).c_str());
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
        TakeKeys(control);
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

}  // namespace kvor::forms::win32
