// The check's rules applied one by one, as written, for any bytes. CheckCitizenNumber takes
// faster paths for plain digits (fast_paths.h); tests and the fuzzer hold them to these answers.
#pragma once

#include <string_view>

namespace kvor::internal {

bool CheckByGeneralRules(std::string_view text) noexcept;

// The date, year-range and region rules for a 13-byte text, its fields read leniently
// (ReadField), whatever bytes they hold.
bool DateYearAndRegionPass(std::string_view text) noexcept;

}  // namespace kvor::internal
