// JPEG pictures decoded with libjpeg to RGB pixels.
#pragma once

#include <QByteArrayView>
#include <QImage>

#include "platform/forms/picture_error.h"

namespace kvor::forms::qt {

// Returns the picture in `bytes` as RGB pixels (QImage::Format_RGB888) at its own size.
// Throws PictureError for bytes that are not a whole JPEG picture, including a cut-off one
// (which libjpeg alone would only warn about and fill with grey); never ends the process.
QImage DecodePicture(QByteArrayView bytes);

}  // namespace kvor::forms::qt
