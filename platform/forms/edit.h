// Single-line edit field, over QLineEdit.
#pragma once

#include <string>
#include <string_view>

#include <QColor>
#include <QLineEdit>

namespace kvor::forms {

// An edit whose text passes to the logic as 8-bit text, with no length limit and a background
// colour that can be set (also when it is read-only). Taking the focus by Tab or Shift+Tab
// selects the whole text (QLineEdit's own behaviour). Enter is left to the form, which presses
// its default button.
class TEdit : public QLineEdit {
    Q_OBJECT

  public:
    static constexpr const char* kKind = "TEdit";

    explicit TEdit(QWidget* parent);

    std::string Text() const;
    void SetText(std::string_view text);

    QColor Color() const;
    void SetColor(const QColor& colour);

    // From now on the edit's accessible name is its text, and follows every change of it, so
    // that a screen reader announces a field that shows a message by the message itself. Qt
    // tells assistive technology of each new name.
    void SetNameFollowsText();
};

}  // namespace kvor::forms
