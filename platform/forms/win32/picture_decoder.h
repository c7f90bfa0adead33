// Pictures decoded with the Windows Imaging Component, which every Windows since Vista has.
#pragma once

#include <cstdint>
#include <span>

#include "platform/forms/picture_error.h"
#include "platform/forms/picture_scaling.h"

namespace kvor::forms::win32 {

// A picture as 24-bit RGB pixels: rows top-down, three bytes (red, green, blue) a pixel, no
// padding between rows; the window layer scales it as it is.
using RgbPicture = RgbPixels;

// Returns the picture held in `bytes` (any format WIC reads: JPEG, PNG, BMP...) at its own
// size. Needs COM on the calling thread (see ComApartment). Throws PictureError for bytes that
// are not a whole picture.
RgbPicture DecodePicture(std::span<const std::uint8_t> bytes);

}  // namespace kvor::forms::win32
