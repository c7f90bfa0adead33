#include "platform/forms/label.h"

namespace kvor::forms {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    // A caption is never taken for rich text, whatever it holds.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
}

}  // namespace kvor::forms
