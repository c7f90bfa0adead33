#include "platform/forms/picture_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kvor::forms {
namespace {

// Rounds like the platforms' own scaling (MulDiv on Windows): halves away from zero. The small
// allowance keeps a half that floating point puts a hair below it from rounding down.
int ScaledValue(int value, double scale) {
    return static_cast<int>(std::floor(value * scale + 0.5 + 1e-9));
}

// The source pixels that one new pixel along one axis is made of, with their weights.
struct Taps {
    int first = 0;
    std::vector<double> weights;
};

std::vector<Taps> AxisTaps(int start, int length, int size) {
    std::vector<Taps> axis(static_cast<std::size_t>(size));
    const double step = static_cast<double>(length) / size;
    for (int at = 0; at < size; ++at) {
        Taps& taps = axis[static_cast<std::size_t>(at)];
        if (step >= 1.0) {
            // Shrinking: the share of each source pixel in the span this pixel covers.
            const double from = at * step;
            const double to = std::min((at + 1) * step, static_cast<double>(length));
            const int first = static_cast<int>(std::floor(from));
            const int last = std::min(static_cast<int>(std::ceil(to)), length) - 1;
            taps.first = start + first;
            for (int pixel = first; pixel <= last; ++pixel) {
                const double covered = std::min(to, pixel + 1.0) - std::max(from, 1.0 * pixel);
                taps.weights.push_back(covered / (to - from));
            }
        } else {
            // Growing: between the two source pixels whose centres are nearest.
            const double centre =
                std::clamp((at + 0.5) * step - 0.5, 0.0, static_cast<double>(length - 1));
            const int pixel = static_cast<int>(std::floor(centre));
            taps.first = start + pixel;
            if (pixel + 1 < length) {
                const double share = centre - pixel;
                taps.weights = {1.0 - share, share};
            } else {
                taps.weights = {1.0};
            }
        }
    }
    return axis;
}

std::uint8_t ToByte(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

PictureSource PictureFor(const ControlDefinition& image, double scale) {
    if (scale > 1.0 && !image.picture_2x.empty()) {
        return {image.picture_2x, 2};
    }
    return {image.picture, 1};
}

PicturePlacement PlacePicture(const ControlDefinition& image, Size client, Size picture_size,
                              int pixels_per_unit, double scale) {
    const Rect& control = image.geometry;
    // What shows at 96 dpi, in the client area's pixels.
    const int left = std::max(control.left, 0);
    const int top = std::max(control.top, 0);
    const int right = std::min({control.left + control.width,
                                control.left + picture_size.width / pixels_per_unit, client.width});
    const int bottom =
        std::min({control.top + control.height, control.top + picture_size.height / pixels_per_unit,
                  client.height});
    if (right <= left || bottom <= top) {
        return {};
    }
    PicturePlacement placement;
    placement.source = {(left - control.left) * pixels_per_unit,
                        (top - control.top) * pixels_per_unit, (right - left) * pixels_per_unit,
                        (bottom - top) * pixels_per_unit};
    placement.target = {ScaledValue(left, scale), ScaledValue(top, scale),
                        ScaledValue(right, scale) - ScaledValue(left, scale),
                        ScaledValue(bottom, scale) - ScaledValue(top, scale)};
    return placement;
}

RgbPixels ScalePicture(const RgbPixels& picture, Rect source, Size size) {
    RgbPixels scaled;
    if (size.width <= 0 || size.height <= 0 || source.width <= 0 || source.height <= 0) {
        return scaled;
    }
    scaled.width = size.width;
    scaled.height = size.height;
    scaled.rgb.resize(std::size_t(size.width) * size.height * 3);
    const auto pixel = [&picture](int x, int y) {
        return &picture.rgb[(std::size_t(y) * picture.width + x) * 3];
    };

    // Across first, into rows of the new width; then down.
    const std::vector<Taps> across = AxisTaps(source.left, source.width, size.width);
    const std::vector<Taps> down = AxisTaps(source.top, source.height, size.height);
    const std::size_t row_length = std::size_t(size.width) * 3;
    std::vector<double> rows(std::size_t(source.height) * row_length);
    for (int y = 0; y < source.height; ++y) {
        double* row = &rows[std::size_t(y) * row_length];
        for (int x = 0; x < size.width; ++x) {
            const Taps& taps = across[std::size_t(x)];
            for (std::size_t tap = 0; tap < taps.weights.size(); ++tap) {
                const std::uint8_t* from = pixel(taps.first + int(tap), source.top + y);
                for (int channel = 0; channel < 3; ++channel) {
                    row[x * 3 + channel] += taps.weights[tap] * from[channel];
                }
            }
        }
    }
    for (int y = 0; y < size.height; ++y) {
        const Taps& taps = down[std::size_t(y)];
        std::uint8_t* to = &scaled.rgb[std::size_t(y) * row_length];
        for (std::size_t at = 0; at < row_length; ++at) {
            double sum = 0;
            for (std::size_t tap = 0; tap < taps.weights.size(); ++tap) {
                sum += taps.weights[tap] *
                       rows[std::size_t(taps.first - source.top + int(tap)) * row_length + at];
            }
            to[at] = ToByte(sum);
        }
    }
    return scaled;
}

}  // namespace kvor::forms
