#include "platform/forms/qt/memo_control.h"

#include <QTextBlock>

#include "platform/forms/control_resources.h"
#include "platform/forms/form.h"
#include "platform/forms/memo.h"
#include "platform/forms/qt/ansi_text.h"
#include "platform/forms/qt/fonts_and_colours.h"
#include "platform/forms/qt/form_window.h"

namespace kvor::forms::qt {

namespace {

QStringList ToQLines(const std::vector<std::string>& lines, bool unicode) {
    QStringList shown;
    for (const std::string& line : lines) {
        shown.append(FromWindowText(line, unicode));
    }
    return shown;
}

}  // namespace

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

MemoWidget* MakeMemo(FormWindow& window, const ControlDefinition& control) {
    const FormDefinition& form = window.Form().Definition();
    const QStringList lines = ToQLines(MemoLines(form, control), form.unicode);
    auto* memo = new MemoWidget(&window);
    memo->SetReadOnly(control.read_only);
    memo->setLineWrapMode(control.word_wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(control.vertical_scroll_bar ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(control.horizontal_scroll_bar ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
    if (control.colour) {
        SetColour(memo, QPalette::Base, *control.colour);
    }
    memo->SetLines(lines);
    return memo;
}

void ShowLines(MemoWidget* memo, const TMemo& control, bool unicode) {
    if (control.Lines()) {
        memo->SetLines(ToQLines(*control.Lines(), unicode));
    }
}

}  // namespace kvor::forms::qt
