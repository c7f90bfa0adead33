// The rules of a citizen number, one by one. CheckCitizenNumber answers by the fast paths
// (internal/fast_paths.h), which the tests and the fuzzer hold to these rules.
#include "check/citizen_number.h"

#include "check/internal/checksum.h"
#include "check/internal/general_rules.h"
#include "check/internal/number_rules.h"
#include "check/internal/read_field.h"

namespace kvor {
namespace internal {
namespace {

std::int32_t ReadAt(std::string_view text, Field field) noexcept {
    return ReadField(text.substr(field.at, field.size));
}

}  // namespace

bool DateYearAndRegionPass(std::string_view text) noexcept {
    const std::int32_t year = FullYear(ReadAt(text, kYearField));
    // Only the first region digit counts.
    return DatePasses(ReadAt(text, kDayField), ReadAt(text, kMonthField), year) &&
           YearInRange(year) && RegionPasses(ReadAt(text, {kRegionField.at, 1}));
}

bool CheckByGeneralRules(std::string_view text) noexcept {
    // The length first, so that nothing past the text is read.
    if (text.size() != kNumberLength) {
        return false;
    }
    return CheckDigitMatches(text) && DateYearAndRegionPass(text);
}

}  // namespace internal

bool CountsAsLeapYear(std::int32_t year) noexcept {
    return internal::LeapYear(year);
}

}  // namespace kvor
