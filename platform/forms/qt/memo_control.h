// The Qt widget of a TMemo, and MakeMemo.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include "platform/forms/form_definition.h"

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
// colour. Throws DefinitionError for lines that don't open.
MemoWidget* MakeMemo(FormWindow& window, const ControlDefinition& control);

}  // namespace kvor::forms::qt
