#include "platform/forms/qt/button_widget.h"

#include <QKeyEvent>

namespace kvor::forms::qt {

ButtonWidget::ButtonWidget(QWidget* parent) : QPushButton(parent) {
    // Outside a QDialog QPushButton ignores Enter; the dialog machinery of auto-default
    // buttons is not used here.
    setAutoDefault(false);
}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace kvor::forms::qt
