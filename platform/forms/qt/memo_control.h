// The Qt widget of a TMemo, and MakeMemo.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include "platform/forms/form_definition.h"

namespace kvor::forms {
class TMemo;
}

namespace kvor::forms::qt {

class FormWindow;

// A text box of lines. Read-only, it can be scrolled, and its text selected and copied, but
// not changed.
class MemoWidget : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit MemoWidget(QWidget* parent);

    QStringList Lines() const;
    void SetLines(const QStringList& lines);

    void SetReadOnly(bool read_only);
};

// Makes the widget of the memo `control` in `window` with its lines, wrapping, scroll bars and
// colour; its lines are UTF-8 in a "unicode" window, else 8-bit. Throws DefinitionError for lines
// that don't open.
MemoWidget* MakeMemo(FormWindow& window, const ControlDefinition& control);

// Shows the lines set while the window runs, from the top, if any were.
void ShowLines(MemoWidget* memo, const TMemo& control, bool unicode);

}  // namespace kvor::forms::qt
