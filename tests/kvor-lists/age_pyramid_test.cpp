// The age-sex pyramid's picture: bars on the right side of the centre, in proportion to their
// counts, the oldest group on top, and the legend.
#include "apps/kvor-lists/age_pyramid.h"

#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace kvor::lists_window {
namespace {

// Every test lays out and draws at this one size, so lengths and positions taken from
// LayOutPyramid(kSize) hold for the drawing under test.
constexpr forms::Size kSize{248, 232};

// Returns the first box of this colour whose top lies in the half-open range from row_top to
// row_top + row_height, or nullopt when the row has none, which is how a missing bar shows. The
// legend's height is a lower bound, so coloured boxes in the legend are not taken for bars.
std::optional<forms::Rect> BarOf(const forms::Drawing& drawing, Rgb colour, int row_top,
                                 int row_height) {
    for (const forms::Shape& shape : drawing.shapes) {
        const auto* box = std::get_if<forms::FilledBox>(&shape);
        if (box != nullptr && box->fill == colour && box->box.top >= row_top &&
            box->box.top < row_top + row_height &&
            box->box.top >= LayOutPyramid(kSize).legend_height) {
            return box->box;
        }
    }
    return std::nullopt;
}

// Group 0 is the lowest row: it lies kAgeGroupCount - 1 rows below the legend, and the last group
// lies directly under it.
int RowTop(std::size_t group) {
    const PyramidLayout layout = LayOutPyramid(kSize);
    return layout.legend_height +
           static_cast<int>(lists::kAgeGroupCount - 1 - group) * layout.row_height;
}

TEST(AgePyramid, BarsAreInProportionToTheirCounts) {
    lists::Statistics statistics{};
    statistics.age[0] = {1000, 500};  // "0-4": the longest bar, men's
    statistics.age[4] = {250, 750};
    statistics.age[20] = {0, 1};  // "100+": one woman, too few for a pixel
    const forms::Drawing drawing = DrawAgePyramid(statistics, kSize);
    const PyramidLayout layout = LayOutPyramid(kSize);
    const int centre_left = layout.names_left;
    const int centre_right = layout.names_left + layout.names_width;

    struct Case {
        std::size_t group;
        Rgb colour;
        int length;  // 0: no bar
    };
    // The largest count of either sex, 1000, sets the scale and fills half_width; other bars are
    // rounded to the nearest pixel by adding 50 before dividing by 100. With a half_width of 90,
    // the 250 men would get (90 * 25 + 50) / 100 = 23. One woman in 1000 rounds to nothing but
    // still gets one pixel, while a count of zero gets no bar.
    const Case cases[] = {
        {0, kMenColour, layout.half_width},
        {0, kWomenColour, (layout.half_width * 50 + 50) / 100},
        {4, kMenColour, (layout.half_width * 25 + 50) / 100},
        {4, kWomenColour, (layout.half_width * 75 + 50) / 100},
        {20, kMenColour, 0},
        {20, kWomenColour, 1},
        {10, kWomenColour, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(lists::AgeGroupName(c.group)) +
                     (c.colour == kMenColour ? " men" : " women"));
        const auto bar = BarOf(drawing, c.colour, RowTop(c.group), layout.row_height);
        if (c.length == 0) {
            EXPECT_FALSE(bar.has_value());
            continue;
        }
        ASSERT_TRUE(bar.has_value());
        EXPECT_EQ(bar->width, c.length);
        // A right length alone could hide a bar drawn from the wrong side, so the edge that
        // touches the column of names is checked too.
        if (c.colour == kMenColour) {
            EXPECT_EQ(bar->left + bar->width, centre_left) << "men grow to the left";
        } else {
            EXPECT_EQ(bar->left, centre_right) << "women grow to the right";
        }
    }
}

TEST(AgePyramid, NamesEveryGroupAndBothSexes) {
    // With every count zero there is no largest count to scale by, yet the names must still be
    // drawn.
    const forms::Drawing drawing = DrawAgePyramid(lists::Statistics{}, kSize);
    std::vector<std::string> texts;
    for (const forms::Shape& shape : drawing.shapes) {
        if (const auto* text = std::get_if<forms::TextShape>(&shape)) {
            texts.push_back(text->text);
        }
    }
    for (const char* wanted : {"Muskarci", "Zene", "0-4", "50-54", "95-99", "100+"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
    }
    // The exact total, two legend words and one name per group, also rules out repeated or extra
    // texts.
    EXPECT_EQ(texts.size(), 2 + lists::kAgeGroupCount);
}

TEST(AgePyramid, StaysInsideItsPicture) {
    lists::Statistics statistics{};
    // Counts this large do not fit in 32 bits, so scaling them in a narrower type would give
    // widths outside the picture.
    for (auto& group : statistics.age) {
        group = {1'000'000'000'000, 999'999'999'999};
    }
    for (const forms::Shape& shape : DrawAgePyramid(statistics, kSize).shapes) {
        if (const auto* box = std::get_if<forms::FilledBox>(&shape)) {
            EXPECT_GE(box->box.left, 0);
            EXPECT_LE(box->box.left + box->box.width, kSize.width);
            EXPECT_LE(box->box.top + box->box.height, kSize.height);
        }
    }
}

}  // namespace
}  // namespace kvor::lists_window
