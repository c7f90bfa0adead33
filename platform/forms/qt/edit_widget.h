// The Qt widget of a TEdit.
#pragma once

#include <QLineEdit>

namespace kvor::forms::qt {

// An edit with no length limit. Taking the focus by Tab or Shift+Tab selects the whole text
// (QLineEdit's own behaviour). Enter is left to the form, which presses its default button.
class EditWidget : public QLineEdit {
    Q_OBJECT

  public:
    explicit EditWidget(QWidget* parent);

    // From now on the edit's accessible name is its text, and follows every change of it, so
    // that a screen reader announces a field that shows a message by the message itself. Qt
    // tells assistive technology of each new name.
    void SetNameFollowsText();
};

}  // namespace kvor::forms::qt
