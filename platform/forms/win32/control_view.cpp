#include <string>
#include <vector>

#include "platform/forms/combo_box.h"
#include "platform/forms/label.h"
#include "platform/forms/memo.h"
#include "platform/forms/paint_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/win32/combo_box_control.h"
#include "platform/forms/win32/controls.h"
#include "platform/forms/win32/form_window.h"
#include "platform/forms/win32/label_control.h"
#include "platform/forms/win32/memo_control.h"
#include "platform/forms/win32/progress_bar_control.h"

namespace kvor::forms::win32 {
namespace {

// Texts are set again only when they changed: in an 8-bit window, the definition's caption
// would not survive the way back through the code page.
class ControlWindowView final : public ControlView {
  public:
    ControlWindowView(FormWindow& window, ControlWindow& control)
        : window_(window), control_(control), caption_(control.control->Definition().text) {}

    void Update() override {
        TControl& control = *control_.control;
        const HWND handle = control_.window;
        if (!control.Visible() || !control.Enabled()) {
            window_.MoveFocusOn(control_);
        }
        ShowWindow(handle, control.Visible() ? SW_SHOWNA : SW_HIDE);
        EnableWindow(handle, control.Enabled() ? TRUE : FALSE);
        switch (control.Kind()) {
            case ControlKind::kLabel:
                if (const auto& label = static_cast<const TLabel&>(control);
                    label.Caption() != caption_) {
                    caption_ = label.Caption();
                    ShowLabel(window_, control_, caption_);
                }
                break;
            case ControlKind::kMemo:
                if (const auto& lines = static_cast<const TMemo&>(control).Lines();
                    lines && lines != lines_) {
                    lines_ = lines;
                    ShowLines(window_, control_, *lines);
                }
                break;
            case ControlKind::kComboBox: {
                const auto& list = static_cast<const TComboBox&>(control);
                ShowItems(window_, control_, list.Items(), list.ItemIndex());
                break;
            }
            case ControlKind::kProgressBar:
                ShowPosition(control_, static_cast<const TProgressBar&>(control).Position());
                break;
            case ControlKind::kPaintBox:
                InvalidateRect(handle, nullptr, FALSE);
                break;
            case ControlKind::kEdit:
            case ControlKind::kButton:
            case ControlKind::kImage:
                break;
        }
    }

    void Focus() override { ::SetFocus(control_.window); }

  private:
    FormWindow& window_;
    ControlWindow& control_;
    std::string caption_;
    std::optional<std::vector<std::string>> lines_;
};

}  // namespace

std::unique_ptr<ControlView> MakeControlView(FormWindow& window, ControlWindow& control) {
    return std::make_unique<ControlWindowView>(window, control);
}

void FollowDpi(FormWindow& window, ControlWindow& control) {
    const ControlDefinition& definition = control.control->Definition();
    switch (definition.kind) {
        case ControlKind::kLabel:
            if (definition.auto_size) {
                window.FitLabelToText(control);
            }
            break;
        case ControlKind::kComboBox:
            // The field takes its height from the new font; the open list's follows the scale.
            control.list_height = ListHeight(window.Dpi());
            SetWindowPos(control.window, nullptr, 0, 0, control.area.width,
                         control.area.height + control.list_height,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        default:
            break;
    }
}

}  // namespace kvor::forms::win32
