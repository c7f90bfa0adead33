// The age-sex pyramid of a list's statistics as a picture for a TPaintBox: a row per five-year
// age group, the oldest on top, men's bars to the left of the group names and women's to the
// right, each bar's length in proportion to its count, under a legend.
#pragma once

#include "lists/statistics.h"
#include "platform/forms/drawing.h"
#include "platform/forms/geometry.h"

namespace kvor::lists_window {

// Where the pyramid's parts go in a picture of `size`: each half's bars grow out from the
// centre column of the group names, the longest bar filling its half.
struct PyramidLayout {
    int legend_height;
    int row_height;
    int bar_height;
    int names_left;  // the centre column
    int names_width;
    int half_width;  // the room of each half's bars
};

PyramidLayout LayOutPyramid(forms::Size size);

// The bars' colours, shown in the legend too.
inline constexpr Rgb kMenColour{52, 101, 164};
inline constexpr Rgb kWomenColour{204, 0, 0};

// The pyramid of `statistics` in a picture of `size`; with no number in any age group, only
// the legend and the group names.
forms::Drawing DrawAgePyramid(const lists::Statistics& statistics, forms::Size size);

// What the picture shows before there are statistics to draw: a line saying what comes there.
forms::Drawing DrawPyramidPlaceholder(forms::Size size);

}  // namespace kvor::lists_window
