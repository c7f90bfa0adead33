#include "platform/forms/qt/controls.h"

#include <functional>
#include <memory>
#include <utility>

#include <QPointer>

#include "platform/forms/backend.h"
#include "platform/forms/button.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/edit.h"
#include "platform/forms/focus_order.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/memo.h"
#include "platform/forms/paint_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/qt/button_control.h"
#include "platform/forms/qt/combo_box_control.h"
#include "platform/forms/qt/edit_control.h"
#include "platform/forms/qt/fonts_and_colours.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/image_control.h"
#include "platform/forms/qt/label_control.h"
#include "platform/forms/qt/memo_control.h"
#include "platform/forms/qt/paint_box_control.h"
#include "platform/forms/qt/progress_bar_control.h"

namespace kvor::forms::qt {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QRect ToQRect(const Rect& rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

QPalette::ColorRole FontColourRole(ControlKind kind) {
    switch (kind) {
        case ControlKind::kEdit:
        case ControlKind::kMemo:
            return QPalette::Text;
        case ControlKind::kButton:
            return QPalette::ButtonText;
        case ControlKind::kComboBox:
            return QPalette::ButtonText;
        case ControlKind::kLabel:
        case ControlKind::kImage:
        case ControlKind::kProgressBar:
        case ControlKind::kPaintBox:
            break;
    }
    return QPalette::WindowText;
}

// A control's widget and what shows the state of its kind again when the program changes it.
struct MadeWidget {
    QWidget* widget;
    std::function<void()> show_kind;
};

MadeWidget MakeWidget(FormWindow& window, TControl& control) {
    const ControlDefinition& definition = control.Definition();
    const bool unicode = window.Form().Definition().unicode;
    switch (definition.kind) {
        case ControlKind::kEdit:
            return {MakeEdit(window, static_cast<TEdit&>(control)), {}};
        case ControlKind::kButton:
            return {MakeButton(window, static_cast<TButton&>(control)), {}};
        case ControlKind::kLabel: {
            LabelWidget* label = MakeLabel(window, definition);
            const auto& typed = static_cast<const TLabel&>(control);
            return {label, [label, &typed, unicode] { ShowCaption(label, typed, unicode); }};
        }
        case ControlKind::kImage:
            return {MakeImage(window, definition), {}};
        case ControlKind::kMemo: {
            MemoWidget* memo = MakeMemo(window, definition);
            const auto& typed = static_cast<const TMemo&>(control);
            ShowLines(memo, typed, unicode);
            return {memo, [memo, &typed, unicode] { ShowLines(memo, typed, unicode); }};
        }
        case ControlKind::kComboBox: {
            auto& typed = static_cast<TComboBox&>(control);
            ComboBoxWidget* combo = MakeComboBox(window, typed);
            return {combo, [combo, &typed] { combo->ShowItems(typed); }};
        }
        case ControlKind::kProgressBar: {
            const auto& typed = static_cast<const TProgressBar&>(control);
            QProgressBar* bar = MakeProgressBar(window, typed);
            return {bar, [bar, &typed] { ShowPosition(bar, typed); }};
        }
        case ControlKind::kPaintBox: {
            PaintBoxWidget* box = MakePaintBox(window, static_cast<const TPaintBox&>(control));
            return {box, [box] { box->update(); }};
        }
    }
    return {};
}

// Shows a control as the program changes it: shown, enabled, and what its kind shows.
class WidgetView final : public ControlView {
  public:
    WidgetView(QWidget* widget, const TControl& control, std::function<void()> show_kind)
        : widget_(widget), control_(control), show_kind_(std::move(show_kind)) {}

    void Update() override {
        if (widget_.isNull()) {
            return;  // the window is gone before its form
        }
        widget_->setHidden(!control_.Visible());
        widget_->setEnabled(control_.Enabled());
        if (show_kind_) {
            show_kind_();
        }
    }

    void Focus() override {
        if (!widget_.isNull()) {
            widget_->setFocus(Qt::OtherFocusReason);
        }
    }

  private:
    QPointer<QWidget> widget_;
    const TControl& control_;
    std::function<void()> show_kind_;
};

}  // namespace

QWidget* MakeControl(FormWindow& window, TControl& control) {
    const ControlDefinition& definition = control.Definition();
    auto [widget, show_kind] = MakeWidget(window, control);
    widget->setObjectName(FromUtf8(definition.name));
    if (!definition.accessible_name.empty()) {
        widget->setAccessibleName(FromUtf8(definition.accessible_name));
    }
    if (definition.font) {
        ApplyFont(widget, *definition.font, FontColourRole(definition.kind));
    }
    widget->setGeometry(ToQRect(definition.geometry));
    if (definition.auto_size) {
        // Sized to the text at its font, the left and top edges kept.
        widget->resize(widget->sizeHint());
    }
    if (definition.align_client) {
        window.AlignToClient(widget);
    }
    widget->setHidden(!definition.visible);
    widget->setEnabled(definition.enabled);
    if (!TakesFocus(definition.kind)) {
        widget->setFocusPolicy(Qt::NoFocus);
    }
    control.SetView(std::make_unique<WidgetView>(widget, control, std::move(show_kind)));
    return widget;
}

void MakeControls(FormWindow& form_window, const TForm& form) {
    FormWindow* window = &form_window;
    const auto& controls = form.Controls();
    std::vector<QWidget*> widgets;
    for (const auto& control : controls) {
        widgets.push_back(MakeControl(form_window, *control));
    }
    // A label names the control that it is the caption of: a screen reader announces that
    // control by the label's text. (The definition was checked: the control exists.)
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (const std::string& target = controls[index]->Definition().focus_control;
            !target.empty()) {
            static_cast<QLabel*>(widgets[index])
                ->setBuddy(
                    window->findChild<QWidget*>(FromUtf8(target), Qt::FindDirectChildrenOnly));
        }
    }
    const std::vector<std::size_t> order = TabOrder(form.Definition().controls);
    for (std::size_t at = 1; at < order.size(); ++at) {
        QWidget::setTabOrder(widgets[order[at - 1]], widgets[order[at]]);
    }
    const auto first = FirstFocus(order, [&](std::size_t index) {
        return controls[index]->Definition().visible && controls[index]->Definition().enabled;
    });
    if (first) {
        widgets[*first]->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace kvor::forms::qt
