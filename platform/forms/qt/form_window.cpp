#include "platform/forms/qt/form_window.h"

#include <string>

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>
#include <QUrl>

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
    window->setAcceptDrops(definition.accept_files);
}

// Presses `button` when there is one that the user could press.
bool PressIfUsable(ButtonWidget* button) {
    if (button == nullptr || !button->isVisible() || !button->isEnabled()) {
        return false;
    }
    button->click();
    return true;
}

// The local files among the URLs of a drag, as UTF-8 paths.
std::vector<std::string> LocalFiles(const QMimeData* dragged) {
    std::vector<std::string> paths;
    if (dragged == nullptr) {
        return paths;
    }
    for (const QUrl& url : dragged->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(url.toLocalFile().toStdString());
        }
    }
    return paths;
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
            if (PressIfUsable(default_button_)) {
                event->accept();
                return;
            }
            break;
        case Qt::Key_Escape:
            // Without a cancel button Esc does nothing, and it never closes the window itself.
            PressIfUsable(cancel_button_);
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

void FormWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void FormWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!LocalFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void FormWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths = LocalFiles(event->mimeData());
    if (paths.empty()) {
        return;
    }
    event->acceptProposedAction();
    form_.NotifyFilesDropped(std::move(paths));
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
