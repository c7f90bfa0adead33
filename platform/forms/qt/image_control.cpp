#include "platform/forms/qt/image_control.h"

#include <cstring>

#include <QPainter>

#include "platform/forms/control_resources.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_scaling.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/picture_decoder.h"

namespace kvor::forms::qt {
namespace {

RgbPixels ToRgbPixels(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    RgbPixels pixels;
    pixels.width = rgb.width();
    pixels.height = rgb.height();
    const std::size_t row = std::size_t(rgb.width()) * 3;
    pixels.rgb.resize(row * std::size_t(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        std::memcpy(&pixels.rgb[row * std::size_t(y)], rgb.constScanLine(y), row);
    }
    return pixels;
}

QImage ToQImage(const RgbPixels& pixels) {
    QImage image(pixels.width, pixels.height, QImage::Format_RGB888);
    const std::size_t row = std::size_t(pixels.width) * 3;
    for (int y = 0; y < pixels.height; ++y) {
        std::memcpy(image.scanLine(y), &pixels.rgb[row * std::size_t(y)], row);
    }
    return image;
}

QImage ReadPicture(const FormWindow& window, const ControlDefinition& control,
                   const std::string& resource) {
    return ControlPicture(
        window.Form().Definition(), control, resource, [](std::string_view bytes) {
            return DecodePicture(
                QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        });
}

}  // namespace

ImageWidget::ImageWidget(QWidget* parent, const ControlDefinition& control, Size client)
    : QWidget(parent), control_(control), client_(client) {
    setFocusPolicy(Qt::NoFocus);
}

void ImageWidget::SetPictures(QImage picture, QImage picture_2x) {
    picture_ = std::move(picture);
    picture_2x_ = std::move(picture_2x);
    drawn_ratio_ = 0;
    update();
}

void ImageWidget::ScaleFor(qreal ratio) {
    drawn_ratio_ = ratio;
    drawn_ = QImage();
    const PictureSource source = PictureFor(control_, ratio);
    const QImage& picture = source.pixels_per_unit == 2 ? picture_2x_ : picture_;
    const PicturePlacement placement = PlacePicture(
        control_, client_, {picture.width(), picture.height()}, source.pixels_per_unit, ratio);
    const Rect& target = placement.target;
    if (picture.isNull() || target.width <= 0 || target.height <= 0) {
        return;  // none of it shows
    }
    drawn_ = ToQImage(
        ScalePicture(ToRgbPixels(picture), placement.source, {target.width, target.height}));
    // Device pixels drawn one to one: Qt's scaling and the image's ratio cancel out.
    drawn_.setDevicePixelRatio(ratio);
    drawn_at_ = QPointF(target.left / ratio - control_.geometry.left,
                        target.top / ratio - control_.geometry.top);
}

void ImageWidget::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (drawn_ratio_ != ratio) {
        ScaleFor(ratio);
    }
    if (!drawn_.isNull()) {
        QPainter painter(this);
        painter.drawImage(drawn_at_, drawn_);
    }
}

ImageWidget* MakeImage(FormWindow& window, const ControlDefinition& control) {
    QImage picture = ReadPicture(window, control, control.picture);
    QImage picture_2x;
    if (!control.picture_2x.empty()) {
        picture_2x = ReadPicture(window, control, control.picture_2x);
    }
    auto* image = new ImageWidget(&window, control, window.Form().Definition().client_size);
    image->SetPictures(std::move(picture), std::move(picture_2x));
    return image;
}

}  // namespace kvor::forms::qt
