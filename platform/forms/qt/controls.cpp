#include "platform/forms/qt/controls.h"

#include "platform/forms/button.h"
#include "platform/forms/control_resources.h"
#include "platform/forms/edit.h"
#include "platform/forms/focus_order.h"
#include "platform/forms/form.h"
#include "platform/forms/qt/ansi_text.h"
#include "platform/forms/qt/button_widget.h"
#include "platform/forms/qt/edit_backend.h"
#include "platform/forms/qt/edit_widget.h"
#include "platform/forms/qt/fonts_and_colours.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/image_widget.h"
#include "platform/forms/qt/label_widget.h"
#include "platform/forms/qt/memo_widget.h"
#include "platform/forms/qt/picture_decoder.h"

namespace kvor::forms::qt {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QRect ToQRect(const Rect& rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

// Makes the widgets of one form's controls.
class ControlMaker {
  public:
    explicit ControlMaker(FormWindow* window) : window_(window) {}

    QWidget* Make(TControl& control) {
        const ControlDefinition& definition = control.Definition();
        QWidget* widget = nullptr;
        switch (definition.kind) {
            case ControlKind::kEdit:
                widget = MakeEdit(static_cast<TEdit&>(control));
                break;
            case ControlKind::kButton:
                widget = MakeButton(static_cast<TButton&>(control));
                break;
            case ControlKind::kLabel:
                widget = MakeLabel(definition);
                break;
            case ControlKind::kImage:
                widget = MakeImage(definition);
                break;
            case ControlKind::kMemo:
                widget = MakeMemo(definition);
                break;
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
            window_->AlignToClient(widget);
        }
        widget->setHidden(!definition.visible);
        return widget;
    }

  private:
    static void SetColour(QWidget* widget, QPalette::ColorRole role, const Colour& colour) {
        QPalette palette = widget->palette();
        palette.setColor(role, Resolve(colour, palette));
        widget->setPalette(palette);
    }

    static QPalette::ColorRole FontColourRole(ControlKind kind) {
        switch (kind) {
            case ControlKind::kEdit:
            case ControlKind::kMemo:
                return QPalette::Text;
            case ControlKind::kButton:
                return QPalette::ButtonText;
            case ControlKind::kLabel:
            case ControlKind::kImage:
                break;
        }
        return QPalette::WindowText;
    }

    QWidget* MakeEdit(TEdit& control) {
        const ControlDefinition& definition = control.Definition();
        auto* edit = new EditWidget(window_);
        edit->setText(FromUtf8(definition.text));
        edit->setReadOnly(definition.read_only);
        if (definition.colour) {
            SetColour(edit, QPalette::Base, *definition.colour);
        }
        if (definition.name_follows_text) {
            edit->SetNameFollowsText();
        }
        control.SetBackend(std::make_unique<EditField>(edit));
        return edit;
    }

    QWidget* MakeButton(TButton& control) {
        const ControlDefinition& definition = control.Definition();
        auto* button = new ButtonWidget(window_);
        button->setText(FromUtf8(definition.text));
        button->setDefault(definition.is_default);
        if (definition.is_default) {
            window_->SetDefaultButton(button);
        }
        QObject::connect(button, &QAbstractButton::clicked, window_,
                         [&control] { control.Click(); });
        return button;
    }

    QWidget* MakeLabel(const ControlDefinition& control) {
        auto* label = new LabelWidget(window_);
        label->setText(FromUtf8(control.text));
        switch (control.alignment) {
            case Alignment::kLeft:
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                break;
            case Alignment::kCentre:
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                break;
            case Alignment::kRight:
                label->setAlignment(Qt::AlignRight | Qt::AlignTop);
                break;
        }
        if (!control.transparent) {
            label->setAutoFillBackground(true);
            if (control.colour) {
                SetColour(label, QPalette::Window, *control.colour);
            }
        }
        return label;
    }

    QImage ReadPicture(const ControlDefinition& control, const std::string& resource) const {
        return ControlPicture(
            window_->Form().Definition(), control, resource, [](std::string_view bytes) {
                return DecodePicture(
                    QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
            });
    }

    QWidget* MakeImage(const ControlDefinition& control) {
        QImage picture = ReadPicture(control, control.picture);
        QImage picture_2x;
        if (!control.picture_2x.empty()) {
            picture_2x = ReadPicture(control, control.picture_2x);
        }
        auto* image = new ImageWidget(window_, control, window_->Form().Definition().client_size);
        image->SetPictures(std::move(picture), std::move(picture_2x));
        return image;
    }

    QWidget* MakeMemo(const ControlDefinition& control) {
        QStringList lines;
        for (const std::string& line : MemoLines(window_->Form().Definition(), control)) {
            lines.append(FromAnsi(line));
        }
        auto* memo = new MemoWidget(window_);
        memo->SetReadOnly(control.read_only);
        memo->setLineWrapMode(control.word_wrap ? QPlainTextEdit::WidgetWidth
                                                : QPlainTextEdit::NoWrap);
        memo->setVerticalScrollBarPolicy(control.vertical_scroll_bar ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(control.horizontal_scroll_bar ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAlwaysOff);
        if (control.colour) {
            SetColour(memo, QPalette::Base, *control.colour);
        }
        memo->SetLines(lines);
        return memo;
    }

    FormWindow* window_;
};

}  // namespace

void MakeControls(FormWindow& form_window, const TForm& form) {
    FormWindow* window = &form_window;
    ControlMaker maker(window);
    const auto& controls = form.Controls();
    std::vector<QWidget*> widgets;
    for (const auto& control : controls) {
        QWidget* widget = maker.Make(*control);
        if (!TakesFocus(control->Definition().kind)) {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        widgets.push_back(widget);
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
