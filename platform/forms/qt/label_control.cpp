#include "platform/forms/qt/label_control.h"

#include "platform/forms/label.h"
#include "platform/forms/qt/ansi_text.h"
#include "platform/forms/qt/fonts_and_colours.h"
#include "platform/forms/qt/form_window.h"

namespace kvor::forms::qt {

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {
    // A caption is never taken for rich text, whatever it holds.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
}

LabelWidget* MakeLabel(FormWindow& window, const ControlDefinition& control) {
    auto* label = new LabelWidget(&window);
    label->setText(QString::fromStdString(control.text));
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

void ShowCaption(LabelWidget* label, const TLabel& control, bool unicode) {
    label->setText(FromWindowText(control.Caption(), unicode));
    if (control.Definition().auto_size) {
        label->resize(label->sizeHint());
    }
}

}  // namespace kvor::forms::qt
