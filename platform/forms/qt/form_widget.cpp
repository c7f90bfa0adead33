#include "platform/forms/qt/form_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "platform/forms/form.h"
#include "platform/forms/qt/button_widget.h"

namespace kvor::forms::qt {

FormWidget::FormWidget(TForm& form) : QWidget(nullptr), form_(form) {}

void FormWidget::AlignToClient(QWidget* control) {
    client_aligned_.push_back(control);
    control->setGeometry(rect());
}

void FormWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Controls that take Enter themselves (a focused button) never pass it on, so
            // here it came from an edit: one path, the default button's click.
            if (default_button_ != nullptr && default_button_->isVisible() &&
                default_button_->isEnabled()) {
                default_button_->click();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Escape:
            // No cancel button: Esc does nothing, and it doesn't close the window.
            event->accept();
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void FormWidget::closeEvent(QCloseEvent* event) {
    event->accept();
    form_.NotifyClosed();
}

void FormWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* control : client_aligned_) {
        control->setGeometry(rect());
    }
}

}  // namespace kvor::forms::qt
