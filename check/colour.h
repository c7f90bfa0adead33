// The colours in which the program shows a check's answer.
#pragma once

#include "platform/colour.h"

namespace kvor {

inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kRed{255, 0, 0};

}  // namespace kvor
