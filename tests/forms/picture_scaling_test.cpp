// Pictures placed and scaled as the screen's scale asks, the same for every backend.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/forms/picture_scaling.h"

namespace kvor::forms {
namespace {

// Rects compared as (left, top, width, height); an empty one as all zeros.
std::vector<int> Parts(const Rect& r) {
    if (r.width <= 0 || r.height <= 0) {
        return {0, 0, 0, 0};
    }
    return {r.left, r.top, r.width, r.height};
}

// The part of the picture that shows at 96 dpi, stretched to the scaled and rounded edges
// (the client area's among them), from the double-size picture above 100 %.
TEST(PlacePicture, PlacedAsAt96Dpi) {
    const Rect image1{0, 0, 289, 201};  // the main window's: past the client area
    const Size background{290, 202};
    const struct {
        const char* reason;
        Rect control;
        Size picture_at_96;
        double scale;
        int per_unit;
        std::vector<int> source;
        std::vector<int> target;
    } cases[] = {
        {"100 %: the picture's own pixels, cut at the client area",
         image1,
         background,
         1.0,
         1,
         {0, 0, 286, 197},
         {0, 0, 286, 197}},
        {"125 %: from the double picture, to the rounded client edges",
         image1,
         background,
         1.25,
         2,
         {0, 0, 572, 394},
         {0, 0, 358, 246}},
        {"150 %", image1, background, 1.5, 2, {0, 0, 572, 394}, {0, 0, 429, 296}},
        {"200 %: the double picture's own pixels",
         image1,
         background,
         2.0,
         2,
         {0, 0, 572, 394},
         {0, 0, 572, 394}},
        {"picture smaller than its control, no double-size one",
         {10, 20, 100, 100},
         {40, 30},
         1.5,
         1,
         {0, 0, 40, 30},
         {15, 30, 60, 45}},
        {"control reaching left of the client area",
         {-5, 0, 300, 50},
         {320, 50},
         1.0,
         1,
         {5, 0, 286, 50},
         {0, 0, 286, 50}},
        {"control wholly outside", {300, 0, 50, 50}, {50, 50}, 1.5, 1, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ControlDefinition image;
        image.kind = ControlKind::kImage;
        image.geometry = c.control;
        image.picture = "one.jpg";
        // The rows at 1 per unit above 100 % are pictures without a double-size one.
        image.picture_2x = c.scale == 1.0 || c.per_unit == 2 ? "two.jpg" : "";
        const PictureSource source = PictureFor(image, c.scale);
        EXPECT_EQ(source.resource,
                  c.per_unit == 2 ? std::string_view("two.jpg") : std::string_view("one.jpg"));
        EXPECT_EQ(source.pixels_per_unit, c.per_unit);
        const PicturePlacement placed =
            PlacePicture(image, {286, 197},
                         {c.picture_at_96.width * c.per_unit, c.picture_at_96.height * c.per_unit},
                         c.per_unit, c.scale);
        EXPECT_EQ(Parts(placed.source), c.source);
        EXPECT_EQ(Parts(placed.target), c.target);
    }
}

// One row of grey levels scaled across, as the rows of a picture: the same size copies,
// shrinking averages what each new pixel covers, growing interpolates, and nothing right of
// the part scaled (here a black margin) reaches the result.
TEST(ScalePicture, SmoothWithinItsPart) {
    const struct {
        const char* reason;
        std::vector<int> row;
        int part_width;
        int width;
        std::vector<int> scaled;
    } cases[] = {
        {"same size: unchanged", {3, 250, 17, 0, 99}, 5, 5, {3, 250, 17, 0, 99}},
        {"half: pairs averaged", {0, 100, 200, 200}, 4, 2, {50, 200}},
        {"three to two: one and a half pixels each", {0, 90, 180}, 3, 2, {30, 150}},
        {"double: between the neighbours, edges held", {0, 100}, 2, 4, {0, 25, 75, 100}},
        {"shrunk: the black margin stays out", {100, 100, 100, 100, 0, 0}, 4, 3, {100, 100, 100}},
        {"grown: the black margin stays out", {100, 100, 0}, 2, 5, {100, 100, 100, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Two equal rows, so that the scaling down the picture has something to average too.
        RgbPixels picture;
        picture.width = static_cast<int>(c.row.size());
        picture.height = 2;
        for (int copy = 0; copy < 2; ++copy) {
            for (const int grey : c.row) {
                picture.rgb.insert(picture.rgb.end(), 3, static_cast<std::uint8_t>(grey));
            }
        }
        const RgbPixels result = ScalePicture(picture, {0, 0, c.part_width, 2}, {c.width, 3});
        ASSERT_EQ(result.width, c.width);
        ASSERT_EQ(result.height, 3);
        for (int y = 0; y < 3; ++y) {
            std::vector<int> got;
            for (int x = 0; x < c.width; ++x) {
                got.push_back(result.rgb[(static_cast<std::size_t>(y) * c.width + x) * 3 + 1]);
            }
            EXPECT_EQ(got, c.scaled) << "row " << y;
        }
    }
}

}  // namespace
}  // namespace kvor::forms
