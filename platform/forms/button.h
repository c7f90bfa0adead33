// Push button, over QPushButton.
#pragma once

#include <QPushButton>

namespace kvor::forms {

// A button that Enter presses while it has the focus, as Space does. A form's default button
// is also pressed by Enter in any other control that leaves Enter alone (see TForm).
class TButton : public QPushButton {
    Q_OBJECT

  public:
    static constexpr const char* kKind = "TButton";

    explicit TButton(QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kvor::forms
