// Feeds arbitrary bytes to the check and holds every path (check_paths.h) to the rules applied
// one by one. Each input is copied into a buffer of its exact size, so AddressSanitizer catches
// any read past the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "check/internal/check_paths.h"
#include "check/internal/general_rules.h"
#include "check/internal/read_field.h"
#include "check/single_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto copy = std::make_unique<char[]>(size);
    std::copy(data, data + size, copy.get());
    const std::string_view text(copy.get(), size);

    const bool valid = kvor::internal::CheckByGeneralRules(text);
    for (const kvor::internal::CheckPath& path : kvor::internal::CheckPaths()) {
        if (path.runs_here() && path.check(text) != valid) {
            __builtin_trap();
        }
    }
    if (valid != kvor::RunSingleCheck(text).valid) {
        __builtin_trap();
    }
    if (valid && size != 13) {
        __builtin_trap();  // only 13-byte texts can pass
    }
    if (size <= 3) {
        const std::int32_t value = kvor::internal::ReadField(text);
        if (value < -99 || value > 999) {
            __builtin_trap();
        }
    }
    return 0;
}
