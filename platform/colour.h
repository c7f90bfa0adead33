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

// The fixed colours that have names, each defined here only: window definitions name them
// ("clYellow"), and the program's logic picks among them (check/colour.h).
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kRed{255, 0, 0};

}  // namespace kvor
