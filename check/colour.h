// A plain RGB colour, so that the logic can name colours without any window library.
#pragma once

#include <cstdint>

namespace kvor {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kRed{255, 0, 0};

}  // namespace kvor
