// Feeds arbitrary bytes to the check and holds every path to the rules applied one by one.
// Each input is copied into a buffer of its exact size, so AddressSanitizer catches any read
// past the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "check/citizen_number.h"
#include "check/internal/fast_paths.h"
#include "check/internal/general_rules.h"
#include "check/internal/read_field.h"
#include "check/internal/wide_check.h"
#include "check/single_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto copy = std::make_unique<char[]>(size);
    std::copy(data, data + size, copy.get());
    const std::string_view text(copy.get(), size);

    const bool valid = kvor::internal::CheckByGeneralRules(text);
    if (valid != kvor::CheckCitizenNumber(text) || valid != kvor::RunSingleCheck(text).valid ||
        valid != kvor::internal::CheckByWords(text) ||
        (kvor::internal::HasVectorCheck() && valid != kvor::internal::CheckByVectors(text))) {
        __builtin_trap();
    }
    const bool plain = size == 13 && std::all_of(text.begin(), text.end(),
                                                 [](char c) { return c >= '0' && c <= '9'; });
    if (plain && kvor::internal::HasWideCheck() &&
        kvor::internal::CheckFourCopiesInWideRegisters(text) != (valid ? 0xFU : 0U)) {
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
