#include "platform/forms/qt/image_widget.h"

#include <QPainter>

namespace kvor::forms::qt {

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ImageWidget::SetPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        return;
    }
    // A picture whose device pixel ratio equals the widget's covers exactly its own number of
    // device pixels: Qt's scaling of the window and the picture's ratio cancel out.
    if (picture_.devicePixelRatio() != devicePixelRatioF()) {
        picture_.setDevicePixelRatio(devicePixelRatioF());
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), picture_);
}

}  // namespace kvor::forms::qt
