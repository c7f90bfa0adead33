// Multi-line text box, over QPlainTextEdit.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace kvor::forms {

// A text box of lines. Read-only, it can be scrolled, and its text selected and copied, but
// not changed.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

  public:
    static constexpr const char* kKind = "TMemo";

    explicit TMemo(QWidget* parent);

    QStringList Lines() const;
    void SetLines(const QStringList& lines);

    void SetReadOnly(bool read_only);
};

// Splits 8-bit text into lines: CR LF, a CR alone and an LF alone each end a line, and a line
// end at the very end adds no empty line.
QStringList SplitLines(QByteArrayView text);

}  // namespace kvor::forms
