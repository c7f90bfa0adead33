#include "platform/forms/edit.h"

#include <limits>

#include "platform/forms/ansi_text.h"

namespace kvor::forms {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // QLineEdit cuts texts at 32767 characters by default; an edit here takes any length.
    setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text() const {
    return ToAnsi(text());
}

void TEdit::SetText(std::string_view text) {
    setText(FromAnsi(text));
}

QColor TEdit::Color() const {
    return palette().color(QPalette::Base);
}

void TEdit::SetColor(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    setPalette(colours);
}

void TEdit::SetNameFollowsText() {
    setAccessibleName(text());
    connect(this, &QLineEdit::textChanged, this, &QWidget::setAccessibleName, Qt::UniqueConnection);
}

}  // namespace kvor::forms
