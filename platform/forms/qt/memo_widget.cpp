#include "platform/forms/qt/memo_widget.h"

#include <QTextBlock>

namespace kvor::forms::qt {

MemoWidget::MemoWidget(QWidget* parent) : QPlainTextEdit(parent) {}

QStringList MemoWidget::Lines() const {
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines.append(block.text());
    }
    return lines;
}

void MemoWidget::SetLines(const QStringList& lines) {
    setPlainText(lines.join(u'\n'));
    moveCursor(QTextCursor::Start);
}

void MemoWidget::SetReadOnly(bool read_only) {
    setReadOnly(read_only);
    if (read_only) {
        // Read-only QPlainTextEdit selects by mouse only; keep the keyboard for moving around
        // and selecting, so that Ctrl+C copies what Shift+arrows chose.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

}  // namespace kvor::forms::qt
