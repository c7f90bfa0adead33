#include "platform/forms/qt/label_widget.h"

namespace kvor::forms::qt {

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {
    // A caption is never taken for rich text, whatever it holds.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
}

}  // namespace kvor::forms::qt
