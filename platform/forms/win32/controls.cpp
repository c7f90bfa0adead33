#include "platform/forms/win32/controls.h"

#include <string>
#include <utility>

#include "platform/forms/focus_order.h"
#include "platform/forms/win32/accessible_name.h"
#include "platform/forms/win32/button_control.h"
#include "platform/forms/win32/combo_box_control.h"
#include "platform/forms/win32/edit_control.h"
#include "platform/forms/win32/form_window.h"
#include "platform/forms/win32/gdi_resources.h"
#include "platform/forms/win32/image_control.h"
#include "platform/forms/win32/label_control.h"
#include "platform/forms/win32/memo_control.h"
#include "platform/forms/win32/paint_box_control.h"
#include "platform/forms/win32/progress_bar_control.h"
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

void FormWindow::MakeControls() {
    const std::vector<ControlDefinition>& definitions = form_.Definition().controls;
    const auto& controls = form_.Controls();
    controls_.resize(controls.size());
    for (const std::size_t index : CreationOrder(definitions)) {
        auto made = std::make_unique<ControlWindow>();
        made->control = controls[index].get();
        made->area = Scaled(definitions[index].geometry, dpi_);
        controls_[index] = std::move(made);
        MakeControl(*this, *controls_[index]);
    }
    tab_order_ = TabOrder(definitions);
    FollowClientSize();
}

void MakeControl(FormWindow& window, ControlWindow& control) {
    const ControlDefinition& definition = control.control->Definition();
    if (definition.font) {
        control.font = MakeFont(*definition.font, window.Dpi());
    }
    control.text_colour = definition.font && definition.font->colour
                              ? ToColorRef(*definition.font->colour)
                              : window.TextColour();
    switch (definition.kind) {
        case ControlKind::kEdit:
            control.window = MakeEdit(window, control);
            break;
        case ControlKind::kButton:
            control.window = MakeButton(window, control);
            break;
        case ControlKind::kLabel:
            control.window = MakeLabel(window, control);
            break;
        case ControlKind::kImage:
            control.window = MakeImage(window, control);
            break;
        case ControlKind::kMemo:
            control.window = MakeMemo(window, control);
            break;
        case ControlKind::kComboBox:
            control.window = MakeComboBox(window, control);
            break;
        case ControlKind::kProgressBar:
            control.window = MakeProgressBar(window, control);
            break;
        case ControlKind::kPaintBox:
            control.window = MakePaintBox(window, control);
            break;
    }
    if (control.window == nullptr) {
        return;
    }
    control.control->SetView(MakeControlView(window, control));
    if (TakesFocus(definition.kind)) {
        window.TakeKeys(control);
    }
    if (!definition.accessible_name.empty()) {
        SetAccessibleName(control, Widen(definition.accessible_name));
    } else if (definition.name_follows_text) {
        NameAfterText(control);
    }
}

void SetAccessibleName(ControlWindow& control, std::wstring name) {
    if (name != control.accessible_name) {
        // Recorded also where Windows has no annotation service, for the tests to read back.
        win32::SetAccessibleName(control.window, name);
        control.accessible_name = std::move(name);
    }
}

void NameAfterText(ControlWindow& control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control.window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control.window, text.data(), static_cast<int>(text.size()))));
    SetAccessibleName(control, std::move(text));
}

HWND MakeControlWindow(FormWindow& window, ControlWindow& control, const wchar_t* window_class,
                       DWORD style, DWORD ex_style, const std::wstring& text) {
    const ControlDefinition& definition = control.control->Definition();
    if (control.back_colour) {
        control.back_brush = MakeSolidBrush(*control.back_colour);
    }
    const HWND made =
        CreateWindowExW(ex_style, window_class, text.c_str(),
                        WS_CHILD | WS_CLIPSIBLINGS | (definition.visible ? WS_VISIBLE : 0) |
                            (definition.enabled ? 0 : WS_DISABLED) | style,
                        control.area.left, control.area.top, control.area.width,
                        control.area.height + control.list_height, window.Handle(), nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    if (made == nullptr) {
        ThrowLastError("CreateWindowEx (" + definition.name + ")");
    }
    // Set before the kind's own steps, which measure an autosized label with it.
    control.window = made;
    SendMessageW(made, WM_SETFONT,
                 reinterpret_cast<WPARAM>(control.font ? control.font.get() : window.Font()),
                 FALSE);
    return made;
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
        measured = DrawTextW(
            dc, text.c_str(), -1, &extent,
            DT_CALCRECT | (ShowsMnemonic(control.control->Definition()) ? 0 : DT_NOPREFIX));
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
