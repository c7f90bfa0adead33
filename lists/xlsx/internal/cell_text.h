// The text of a number cell as the sheet stores it.
#pragma once

#include <string>
#include <string_view>

namespace kvor::xlsx::internal {

// Returns the digits of a number that is whole, however it is written ("101990000000",
// "1.0199E+11" and "101990000000.0" all give "101990000000"; "-0" gives "0"), worked out from
// its decimal text, never through a floating-point value that would round it. A number with a
// fraction, or text that is no number, is returned as written.
std::string NumberText(std::string_view written);

}  // namespace kvor::xlsx::internal
