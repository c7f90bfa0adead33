// The Qt widget of a TImage, and MakeImage.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/forms/form_definition.h"

namespace kvor::forms::qt {

class FormWindow;

// Draws its picture opaque from its top-left corner, scaled from 96 dpi by the window's device
// pixel ratio (fractional ones too) with smooth filtering, from the double-size picture when
// the ratio is above 1 and one is given: at every ratio the window shows the part of the
// picture that it shows at 96 dpi (PlacePicture). What the picture doesn't cover shows the
// window behind.
class ImageWidget : public QWidget {
    Q_OBJECT

  public:
    // `control` is the picture control's definition, which outlives the widget; `client` is
    // the window's client size at 96 dpi.
    ImageWidget(QWidget* parent, const ControlDefinition& control, Size client);

    // The picture at its own size, and the same at twice the size (or a null image).
    const QImage& Picture() const { return picture_; }
    void SetPictures(QImage picture, QImage picture_2x);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Makes drawn_ for the device pixel ratio `ratio`.
    void ScaleFor(qreal ratio);

    const ControlDefinition& control_;
    Size client_;
    QImage picture_;
    QImage picture_2x_;
    qreal drawn_ratio_ = 0;  // the device pixel ratio that drawn_ was made for
    QImage drawn_;           // in device pixels; null when none of the picture shows
    QPointF drawn_at_;
};

// Makes the widget of the picture `control` in `window` with its pictures. Throws
// DefinitionError for a picture that is missing or doesn't decode.
ImageWidget* MakeImage(FormWindow& window, const ControlDefinition& control);

}  // namespace kvor::forms::qt
