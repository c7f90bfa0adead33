// The Qt widget of a TMemo.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace kvor::forms::qt {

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

}  // namespace kvor::forms::qt
