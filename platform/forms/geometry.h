// Plain positions and sizes in pixels at 96 dots per inch, as the window definitions give them.
#pragma once

namespace kvor::forms {

struct Point {
    int left = 0;
    int top = 0;

    friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(Rect, Rect) = default;
};

}  // namespace kvor::forms
