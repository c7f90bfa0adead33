#include "platform/forms/memo.h"

#include <QTextBlock>

namespace kvor::forms {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

QStringList TMemo::Lines() const {
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines.append(block.text());
    }
    return lines;
}

void TMemo::SetLines(const QStringList& lines) {
    setPlainText(lines.join(u'\n'));
    moveCursor(QTextCursor::Start);
}

void TMemo::SetReadOnly(bool read_only) {
    setReadOnly(read_only);
    if (read_only) {
        // Read-only QPlainTextEdit selects by mouse only; keep the keyboard for moving around
        // and selecting, so that Ctrl+C copies what Shift+arrows chose.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

QStringList SplitLines(QByteArrayView text) {
    QStringList lines;
    qsizetype start = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const char byte = text[at];
        if (byte == '\r' || byte == '\n') {
            lines.append(QString::fromLatin1(text.sliced(start, at - start)));
            at += byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
            start = at;
        } else {
            ++at;
        }
    }
    if (start < text.size()) {
        lines.append(QString::fromLatin1(text.sliced(start)));
    }
    return lines;
}

}  // namespace kvor::forms
