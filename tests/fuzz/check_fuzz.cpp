// Feeds arbitrary bytes to the check. Each input is copied into a buffer of its exact size,
// so AddressSanitizer catches any read past the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "check/citizen_number.h"
#include "check/internal/general_rules.h"
#include "check/single_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto copy = std::make_unique<char[]>(size);
    std::copy(data, data + size, copy.get());
    const std::string_view text(copy.get(), size);

    const bool valid = kvor::CheckCitizenNumber(text);
    if (valid != kvor::internal::CheckByGeneralRules(text) ||
        valid != kvor::RunSingleCheck(text).valid) {
        __builtin_trap();
    }
    if (valid && size != 13) {
        __builtin_trap();  // only 13-byte texts can pass
    }
    if (size <= 3) {
        const std::int32_t value = kvor::ReadField(text);
        if (value < -99 || value > 999) {
            __builtin_trap();
        }
    }
    return 0;
}
