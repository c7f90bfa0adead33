// A picture control's picture scaled with its window: which picture to draw from, what part of
// it the window shows and where, and the smooth resampling itself.
//
// A backend decodes the picture that PictureFor names, asks PlacePicture where it goes, scales
// that part with ScalePicture and draws the result pixel for pixel. None of it needs a toolkit.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/forms/form_definition.h"
#include "platform/forms/geometry.h"

namespace kvor::forms {

// A picture as 24-bit RGB pixels: rows top-down, three bytes (red, green, blue) a pixel, no
// padding between rows.
struct RgbPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// The picture resource to draw from, and how many of its pixels make one pixel at 96 dpi.
struct PictureSource {
    std::string_view resource;
    int pixels_per_unit = 1;  // 2 for the double-size picture
};

// The picture that `image` is drawn from at `scale` (device pixels per pixel at 96 dpi): its
// double-size picture above 1 when the definition gives one, else its picture.
PictureSource PictureFor(const ControlDefinition& image, double scale);

// `source` in the picture's own pixels is drawn into `target`, in device pixels of the client
// area; an empty target draws nothing.
struct PicturePlacement {
    Rect source;
    Rect target;
};

// Where the window shows `image`'s picture (of `picture_size` own pixels, `pixels_per_unit`
// of them to a pixel at 96 dpi) at `scale`, in a client area of `client` (at 96 dpi). The
// window shows at every scale the part that it shows at 96 dpi: the picture at its natural
// size from the control's corner, cut at the control's and the client area's edges. That part
// is stretched to the scaled, rounded edges, as every control is, so that what lies beyond it
// (such as a dark margin outside the client area) never blurs into the window.
PicturePlacement PlacePicture(const ControlDefinition& image, Size client, Size picture_size,
                              int pixels_per_unit, double scale);

// Returns the part `source` of `picture` resampled to `size`: each new pixel the average of
// what it covers when the picture shrinks, interpolated between the nearest two pixels each
// way when it grows. Never reads outside `source`; at the same size the pixels come back
// unchanged.
RgbPixels ScalePicture(const RgbPixels& picture, Rect source, Size size);

}  // namespace kvor::forms
