// The Qt widget of a TPaintBox, and MakePaintBox.
#pragma once

#include <QColor>
#include <QWidget>

namespace kvor::forms {
class TPaintBox;
}

namespace kvor::forms::qt {

class FormWindow;

// Draws its control's picture on its background colour, in the definition's 96-dpi pixels,
// which Qt scales with the display: lines and letters are drawn at the screen's own
// resolution, not enlarged from a small picture.
class PaintBoxWidget : public QWidget {
    Q_OBJECT

  public:
    PaintBoxWidget(QWidget* parent, const TPaintBox& control, QColor background);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const TPaintBox& control_;  // owned by the form, which outlives its window
    QColor background_;
};

// Makes the widget of `control` in `window`, on the definition's colour or the window's.
PaintBoxWidget* MakePaintBox(FormWindow& window, const TPaintBox& control);

}  // namespace kvor::forms::qt
