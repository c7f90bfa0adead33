/*
 * Turns age statistics into a list of shapes, without painting anything or keeping state between
 * calls. LayOutPyramid derives the measures from the picture's size, and DrawAgePyramid uses them
 * to place the legend, then each group's bars and name, then the two axis lines. Both halves share
 * one scale, taken from the largest single count, so men's and women's bars can be compared
 * directly.
 */
#include "apps/kvor-lists/age_pyramid.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace kvor::lists_window {
namespace {

constexpr Rgb kText{0, 0, 0};
constexpr Rgb kAxis{128, 128, 128};

// Rounded to the nearest pixel, so that equal counts give equal bars and the largest count
// fills its half exactly; a group with anybody in it shows at least a pixel.
int BarLength(std::uint64_t count, std::uint64_t largest, int room) {
    // An empty pyramid has a largest count of 0, which must not reach the division.
    if (count == 0 || largest == 0) {
        return 0;
    }
    const auto scaled = (static_cast<long double>(count) * room) / largest;
    // 3 of 8 in a room of 100 is 37.5 and becomes 38; 1 of 400 is 0.25, would round to 0, and is
    // raised to 1.
    return std::max(1, static_cast<int>(scaled + 0.5L));
}

void AddLegend(forms::Drawing& drawing, const PyramidLayout& layout) {
    const int swatch = layout.legend_height - 6;
    const int top = 2;
    auto entry = [&](int left, Rgb colour, const char* text) {
        drawing.shapes.push_back(forms::FilledBox{{left, top + 1, swatch, swatch}, colour});
        drawing.shapes.push_back(
            forms::TextShape{{left + swatch + 4, top, 70, swatch + 2}, text, kText, 11});
    };
    // Each entry starts at the left edge of its own half, above the bars it explains.
    entry(layout.names_left - layout.half_width, kMenColour, "Muskarci");
    entry(layout.names_left + layout.names_width, kWomenColour, "Zene");
}

}  // namespace

PyramidLayout LayOutPyramid(forms::Size size) {
    PyramidLayout layout{};
    layout.legend_height = 18;
    // The division drops its remainder, so a few pixels may stay empty at the bottom. In a very
    // low picture rows keep one pixel each and can run past its edge.
    layout.row_height =
        std::max(1, (size.height - layout.legend_height) / static_cast<int>(lists::kAgeGroupCount));
    layout.bar_height = std::max(1, layout.row_height - 2);
    layout.names_width = 40;
    // A width of 300 gives names from 130 to 170 and 128 pixels for each half, which leaves a
    // margin of 2 at both sides.
    layout.half_width = std::max(0, (size.width - layout.names_width) / 2 - 2);
    layout.names_left = (size.width - layout.names_width) / 2;
    return layout;
}

forms::Drawing DrawAgePyramid(const lists::Statistics& statistics, forms::Size size) {
    const PyramidLayout layout = LayOutPyramid(size);
    std::uint64_t largest = 0;
    for (const lists::SexCounts& group : statistics.age) {
        largest = std::max({largest, group.male, group.female});
    }
    forms::Drawing drawing;
    AddLegend(drawing, layout);
    const int men_end = layout.names_left;
    const int women_start = layout.names_left + layout.names_width;
    for (std::size_t group = 0; group < lists::kAgeGroupCount; ++group) {
        // The oldest group on top.
        const int row = static_cast<int>(lists::kAgeGroupCount - 1 - group);
        const int top = layout.legend_height + row * layout.row_height;
        const int bar_top = top + (layout.row_height - layout.bar_height) / 2;
        const lists::SexCounts& counts = statistics.age[group];
        const int men = BarLength(counts.male, largest, layout.half_width);
        const int women = BarLength(counts.female, largest, layout.half_width);
        // Men's bars end at the name column and grow leftwards: 80 pixels with men_end at 130
        // start at 50.
        if (men > 0) {
            drawing.shapes.push_back(
                forms::FilledBox{{men_end - men, bar_top, men, layout.bar_height}, kMenColour});
        }
        if (women > 0) {
            drawing.shapes.push_back(
                forms::FilledBox{{women_start, bar_top, women, layout.bar_height}, kWomenColour});
        }
        // Added even when both bars are missing, so every group keeps its labelled row.
        drawing.shapes.push_back(
            forms::TextShape{{layout.names_left, top, layout.names_width, layout.row_height},
                             std::string(lists::AgeGroupName(group)),
                             kText,
                             std::min(10, layout.row_height),
                             false,
                             forms::Alignment::kCentre});
    }
    // Computed from the rows and not from the picture's height, so the axes end with the last row.
    const int bottom =
        layout.legend_height + layout.row_height * static_cast<int>(lists::kAgeGroupCount);
    drawing.shapes.push_back(
        forms::LineShape{{men_end, layout.legend_height}, {men_end, bottom}, kAxis});
    // One pixel inside the name column, so that the line does not cover a bar that is only one
    // pixel long.
    drawing.shapes.push_back(forms::LineShape{
        {women_start - 1, layout.legend_height}, {women_start - 1, bottom}, kAxis});
    return drawing;
}

forms::Drawing DrawPyramidPlaceholder(forms::Size size) {
    forms::Drawing drawing;
    drawing.shapes.push_back(forms::TextShape{{0, 0, size.width, size.height},
                                              "Starosna piramida: operacija Statistika",
                                              kAxis,
                                              11,
                                              false,
                                              forms::Alignment::kCentre});
    return drawing;
}

}  // namespace kvor::lists_window
