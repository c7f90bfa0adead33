// The Qt widget of a TButton, and MakeButton.
#pragma once

#include <QPushButton>

namespace kvor::forms {
class TButton;
}

namespace kvor::forms::qt {

class FormWindow;

// A button that Enter presses while it has the focus, as Space does. A form's default button
// is also pressed by Enter in any other control that leaves Enter alone (see FormWindow).
class ButtonWidget : public QPushButton {
    Q_OBJECT

  public:
    explicit ButtonWidget(QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Makes the widget of `control` in `window` with its caption; a press calls control.Click().
// The default and the cancel button become the window's (FormWindow::SetDefaultButton,
// SetCancelButton).
ButtonWidget* MakeButton(FormWindow& window, TButton& control);

}  // namespace kvor::forms::qt
