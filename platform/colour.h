// A plain RGB colour: the one colour type of the logic and the window layer, which names
// colours without any window library and without either layer depending on the other.
#pragma once

#include <cstdint>

namespace kvor {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend constexpr bool operator==(Rgb, Rgb) = default;
};

}  // namespace kvor
