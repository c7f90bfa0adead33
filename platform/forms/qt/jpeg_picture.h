// JPEG pictures decoded with libjpeg to RGB pixels.
#pragma once

#include <stdexcept>

#include <QByteArrayView>
#include <QImage>

namespace kvor::forms::qt {

// A picture that libjpeg can't decode; what() says why, in libjpeg's words.
class PictureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Returns the picture in `bytes` as RGB pixels (QImage::Format_RGB888) at its own size.
// Throws PictureError for bytes that are not a whole JPEG picture, including a cut-off one
// (which libjpeg alone would only warn about and fill with grey); never ends the process.
QImage DecodeJpeg(QByteArrayView bytes);

}  // namespace kvor::forms::qt
