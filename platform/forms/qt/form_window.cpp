#include "platform/forms/qt/form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

#include "platform/forms/form.h"
#include "platform/forms/form_definition.h"
#include "platform/forms/qt/button_control.h"
#include "platform/forms/qt/controls.h"
#include "platform/forms/qt/fonts_and_colours.h"
#include "platform/forms/window_placement.h"

namespace kvor::forms::qt {

namespace {

void SetUpWindow(FormWindow* window, const FormDefinition& definition) {
    window->setObjectName(QString::fromStdString(definition.name));
    window->setWindowTitle(QString::fromStdString(definition.caption));
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFixedSize(definition.client_size.width, definition.client_size.height);
    window->move(definition.position.left, definition.position.top);

    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Resolve(definition.colour, palette));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    ApplyFont(window, definition.font, QPalette::WindowText);
}

Rect ToRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

}  // namespace

FormWindow::FormWindow(TForm& form) : QWidget(nullptr), form_(form) {}

void FormWindow::Show() {
    const bool was_visible = isVisible();
    show();
    if (!was_visible) {
        KeepOnScreen();
    }
    raise();
    activateWindow();
}

void FormWindow::KeepOnScreen() {
    const QScreen* on = screen();
    if (on == nullptr) {
        return;
    }
    // In Qt's device-independent pixels, as the definition's position is: at every scale.
    const QRect frame = frameGeometry();
    const Rect placed = KeepInside(ToRect(frame), ToRect(on->availableGeometry()));
    if (placed.left != frame.left() || placed.top != frame.top()) {
        move(placed.left, placed.top);
    }
}

void FormWindow::Close() {
    close();
}

void FormWindow::AlignToClient(QWidget* control) {
    client_aligned_.push_back(control);
    control->setGeometry(rect());
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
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

void FormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    form_.NotifyClosed();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* control : client_aligned_) {
        control->setGeometry(rect());
    }
}

}  // namespace kvor::forms::qt

namespace kvor::forms {

std::unique_ptr<FormBackend> MakeFormBackend(TForm& form) {
    auto window = std::make_unique<qt::FormWindow>(form);
    qt::SetUpWindow(window.get(), form.Definition());
    qt::MakeControls(*window, form);
    return window;
}

}  // namespace kvor::forms
