// A picture that the program makes in memory, as shapes in the 96-dpi pixels of the control it
// is drawn in (its top-left corner is 0, 0): a backend scales it with the window, so that
// lines and letters stay sharp at any display scale. Texts are UTF-8.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/colour.h"
#include "platform/forms/form_definition.h"
#include "platform/forms/geometry.h"

namespace kvor::forms {

struct FilledBox {
    Rect box;
    Rgb fill;

    friend bool operator==(const FilledBox&, const FilledBox&) = default;
};

struct LineShape {
    Point from;
    Point to;
    Rgb colour;

    friend bool operator==(const LineShape&, const LineShape&) = default;
};

// One line of text in `box`, placed across it by `alignment` and centred from top to bottom;
// what doesn't fit is cut at the box.
struct TextShape {
    Rect box;
    std::string text;
    Rgb colour;
    int height = 11;  // character height in pixels
    bool bold = false;
    Alignment alignment = Alignment::kLeft;

    friend bool operator==(const TextShape&, const TextShape&) = default;
};

using Shape = std::variant<FilledBox, LineShape, TextShape>;

// Drawn in order: later shapes over earlier ones.
struct Drawing {
    std::vector<Shape> shapes;

    friend bool operator==(const Drawing&, const Drawing&) = default;
};

}  // namespace kvor::forms
