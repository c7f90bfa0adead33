// Names of the political regions that the two region digits of a citizen number stand for.
#pragma once

#include <string_view>

namespace kvor {

// The region that the two digits `code` (positions 8-9) stand for, in plain ASCII, e.g.
// "Belgrade" for "71"; empty for a code the table does not list or marks as not in use, and for
// a text that is not two digits.
// The table is that of the region codes as published with the federal law on the citizen
// number, as commonly reproduced in reference works.
std::string_view RegionName(std::string_view code) noexcept;

}  // namespace kvor
