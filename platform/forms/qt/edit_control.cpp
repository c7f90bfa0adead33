#include "platform/forms/qt/edit_control.h"

#include <limits>

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>

#include "platform/forms/edit.h"
#include "platform/forms/form.h"
#include "platform/forms/qt/edit_backend.h"
#include "platform/forms/qt/fonts_and_colours.h"
#include "platform/forms/qt/form_window.h"

namespace kvor::forms::qt {
namespace {

QString UpToLineBreak(const QString& text) {
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

}  // namespace

QAction* PasteAction(const QMenu* menu) {
    // Named from Qt 6.5 on; before, known by its caption in QLineEdit's own translation.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().startsWith(QLineEdit::tr("&Paste"))) {
            return action;
        }
    }
    return nullptr;
}

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent) {
    // QLineEdit cuts texts at 32767 characters by default; an edit here takes any length.
    setMaxLength(std::numeric_limits<int>::max());
}

void EditWidget::SetNameFollowsText() {
    setAccessibleName(text());
    connect(this, &QLineEdit::textChanged, this, &QWidget::setAccessibleName, Qt::UniqueConnection);
}

void EditWidget::PasteLine(QClipboard::Mode mode) {
    if (!isReadOnly()) {
        insert(UpToLineBreak(QGuiApplication::clipboard()->text(mode)));
    }
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteLine();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        rect().contains(event->position().toPoint())) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        PasteLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

QMenu* EditWidget::MakeContextMenu() {
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = PasteAction(menu)) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { PasteLine(); });
    }
    return menu;
}

void EditWidget::contextMenuEvent(QContextMenuEvent* event) {
    QPointer<QMenu> menu = MakeContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void EditWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (leaves_files_ && event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void EditWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (leaves_files_ && event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(event);
}

void EditWidget::dropEvent(QDropEvent* event) {
    const QMimeData* dropped = event->mimeData();
    if (dropped == nullptr || !dropped->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData line;
    line.setText(UpToLineBreak(dropped->text()));
    QDropEvent cut(event->position(), event->possibleActions(), &line, event->buttons(),
                   event->modifiers(), event->type());
    cut.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&cut);
    event->setDropAction(cut.dropAction());
    event->setAccepted(cut.isAccepted());
}

EditWidget* MakeEdit(FormWindow& window, TEdit& control) {
    const ControlDefinition& definition = control.Definition();
    auto* edit = new EditWidget(&window);
    edit->setText(QString::fromStdString(definition.text));
    edit->setReadOnly(definition.read_only);
    if (definition.colour) {
        SetColour(edit, QPalette::Base, *definition.colour);
    }
    if (definition.name_follows_text) {
        edit->SetNameFollowsText();
    }
    if (window.Form().Definition().accept_files) {
        edit->LeaveFilesToWindow();
    }
    control.SetBackend(std::make_unique<EditField>(edit, window.Form().Definition().unicode));
    return edit;
}

}  // namespace kvor::forms::qt
