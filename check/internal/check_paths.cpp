#include "check/internal/check_paths.h"

#include <array>

#include "check/citizen_number.h"
#include "check/internal/fast_paths.h"
#include "check/internal/general_rules.h"
#include "check/internal/wide_check.h"

namespace kvor::internal {
namespace {

bool Always() noexcept {
    return true;
}

}  // namespace

std::span<const CheckPath> CheckPaths() noexcept {
    static constexpr std::array<CheckPath, 5> kPaths = {{
        {"rule by rule", CheckByGeneralRules, Always},
        {"words", CheckByWords, Always},
        {"SSE2", CheckByVectors, HasVectorCheck},
        {"four at once", CheckOneInWideRegisters, HasWideCheck},
        {"shipped", CheckCitizenNumber, Always},
    }};
    return kPaths;
}

}  // namespace kvor::internal
