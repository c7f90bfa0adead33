// The text of every program's --version.
#pragma once

#include <string>
#include <string_view>

namespace kvor {

// "PROGRAM 1.0.0" and the copyright line, each ended by "\n".
std::string VersionText(std::string_view program);

}  // namespace kvor
