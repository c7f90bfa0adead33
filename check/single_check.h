// The command behind the "Kontrola" button: an entered text in, a message and a colour out.
#pragma once

#include <string_view>

#include "check/colour.h"

namespace kvor {

// What the result field shows after one check.
struct CheckResult {
    bool valid;
    std::string_view message;  // one of two fixed texts, valid for the whole run
    Rgb colour;                // background of the result field
};

// Validates `entry` exactly as typed (not trimmed, no length limit) and returns the
// yellow "valid" or red "invalid" result. Holds no state.
CheckResult RunSingleCheck(std::string_view entry) noexcept;

}  // namespace kvor
