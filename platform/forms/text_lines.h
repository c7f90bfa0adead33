// The lines of a text resource, such as the help text that a memo shows.
//
// A backend calls SplitLines for a memo's text; it needs nothing else here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvor::forms {

// Returns the lines of 8-bit text: CR LF, a CR alone and an LF alone each end a line, and a
// line end at the very end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace kvor::forms
