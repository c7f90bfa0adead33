#include "platform/forms/qt/controls.h"

#include "platform/forms/button.h"
#include "platform/forms/definition_error.h"
#include "platform/forms/edit.h"
#include "platform/forms/focus_order.h"
#include "platform/forms/form.h"
#include "platform/forms/qt/button_control.h"
#include "platform/forms/qt/edit_control.h"
#include "platform/forms/qt/fonts_and_colours.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/image_control.h"
#include "platform/forms/qt/label_control.h"
#include "platform/forms/qt/memo_control.h"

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

}  // namespace

QWidget* MakeControl(FormWindow& window, TControl& control) {
    const ControlDefinition& definition = control.Definition();
    QWidget* widget = nullptr;
    switch (definition.kind) {
        case ControlKind::kEdit:
            widget = MakeEdit(window, static_cast<TEdit&>(control));
            break;
        case ControlKind::kButton:
            widget = MakeButton(window, static_cast<TButton&>(control));
            break;
        case ControlKind::kLabel:
            widget = MakeLabel(window, definition);
            break;
        case ControlKind::kImage:
            widget = MakeImage(window, definition);
            break;
        case ControlKind::kMemo:
            widget = MakeMemo(window, definition);
            break;
        case ControlKind::kComboBox:
        case ControlKind::kProgressBar:
        case ControlKind::kPaintBox:
            throw DefinitionError(window.Form().Definition().path + ": control \"" +
                                  definition.name + "\": a " + definition.kind_name +
                                  " is not made by this backend yet");
    }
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
    if (!TakesFocus(definition.kind)) {
        widget->setFocusPolicy(Qt::NoFocus);
    }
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
    const auto first =
        FirstFocus(order, [&](std::size_t index) { return controls[index]->Definition().visible; });
    if (first) {
        widgets[*first]->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace kvor::forms::qt
