// The check's rules applied one by one, as written, for any bytes. CheckCitizenNumber takes a
// table-driven path for plain digits; tests and the fuzzer hold the two paths to the same answers.
#pragma once

#include <string_view>

namespace kvor::internal {

bool CheckByGeneralRules(std::string_view text) noexcept;

}  // namespace kvor::internal
