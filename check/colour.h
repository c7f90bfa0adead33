// Which of the named colours (platform/colour.h) show a check's answer.
#pragma once

#include "platform/colour.h"

namespace kvor {

inline constexpr Rgb kValidColour = kYellow;
inline constexpr Rgb kInvalidColour = kRed;

}  // namespace kvor
