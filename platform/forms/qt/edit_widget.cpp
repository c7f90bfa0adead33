#include "platform/forms/qt/edit_widget.h"

#include <limits>

namespace kvor::forms::qt {

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent) {
    // QLineEdit cuts texts at 32767 characters by default; an edit here takes any length.
    setMaxLength(std::numeric_limits<int>::max());
}

void EditWidget::SetNameFollowsText() {
    setAccessibleName(text());
    connect(this, &QLineEdit::textChanged, this, &QWidget::setAccessibleName, Qt::UniqueConnection);
}

}  // namespace kvor::forms::qt
