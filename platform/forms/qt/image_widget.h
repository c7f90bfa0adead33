// The Qt widget of a TImage.
#pragma once

#include <QImage>
#include <QWidget>

namespace kvor::forms::qt {

// Draws its picture opaque from its top-left corner at the picture's natural size in device
// pixels, never stretched or centred: when the screen scales the window, the control grows
// but the picture keeps its pixels. What the picture doesn't cover shows the window behind.
class ImageWidget : public QWidget {
    Q_OBJECT

  public:
    explicit ImageWidget(QWidget* parent);

    const QImage& Picture() const { return picture_; }
    void SetPicture(QImage picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

}  // namespace kvor::forms::qt
