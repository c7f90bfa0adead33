// The Qt widget of a TButton.
#pragma once

#include <QPushButton>

namespace kvor::forms::qt {

// A button that Enter presses while it has the focus, as Space does. A form's default button
// is also pressed by Enter in any other control that leaves Enter alone (see FormWindow).
class ButtonWidget : public QPushButton {
    Q_OBJECT

  public:
    explicit ButtonWidget(QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kvor::forms::qt
