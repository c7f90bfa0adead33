// The Qt widget of a TComboBox, and MakeComboBox.
#pragma once

#include <QComboBox>

namespace kvor::forms {
class TComboBox;
}

namespace kvor::forms::qt {

class FormWindow;

// A drop-down list that can't be typed in: one item of its list is chosen, or none.
class ComboBoxWidget : public QComboBox {
    Q_OBJECT

  public:
    ComboBoxWidget(QWidget* parent, bool unicode);

    // Shows the control's items, with its chosen one, without telling the control back.
    void ShowItems(const TComboBox& control);

  private:
    bool unicode_;
};

// Makes the widget of `control` in `window` with its items; an item that the user picks, by
// mouse or keyboard, goes to control.UserChose().
ComboBoxWidget* MakeComboBox(FormWindow& window, TComboBox& control);

}  // namespace kvor::forms::qt
