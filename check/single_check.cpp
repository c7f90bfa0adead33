#include "check/single_check.h"

#include "check/citizen_number.h"

namespace kvor {

CheckResult RunSingleCheck(std::string_view entry) noexcept {
    static constexpr CheckResult kValid{true, "Uneseni KVOR je tacan.", kValidColour};
    static constexpr CheckResult kInvalid{false, "Uneseni KVOR nije tacan!", kInvalidColour};
    return CheckCitizenNumber(entry) ? kValid : kInvalid;
}

}  // namespace kvor
