// Holds the reasons to the check: for any bytes, ExplainCitizenNumber finds no failing rule
// exactly when CheckCitizenNumber passes the text, a passing number's fields are those the check
// reads, and both answer lines are single lines, the JSON one printable ASCII, the plain one
// free of control bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "apps/kvor-check/number_answer.h"
#include "check/citizen_number.h"
#include "check/number_details.h"
#include "platform/io/visible_text.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool IsOneLine(std::string_view line) {
    return line.ends_with('\n') && line.find('\n') == line.size() - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A buffer of the exact size, so that AddressSanitizer catches any read past the text.
    auto copy = std::make_unique<char[]>(size);
    std::copy(data, data + size, copy.get());
    const std::string_view text(copy.get(), size);

    const kvor::NumberDetails details = kvor::ExplainCitizenNumber(text);
    const bool valid = kvor::CheckCitizenNumber(text);
    Require(valid == (details.failed == kvor::FailedRule::kNone));
    Require((details.failed == kvor::FailedRule::kLength) == (size != 13));
    if (valid) {
        Require(details.day == kvor::ReadField(text.substr(0, 2)));
        Require(details.month == kvor::ReadField(text.substr(2, 2)));
        Require(details.year >= 1880 && details.year <= 2200);
        Require(details.region == text.substr(7, 2) && details.serial == text.substr(9, 3));
    }

    std::string json;
    kvor::AppendJsonAnswer(json, text, details);
    Require(IsOneLine(json) && json.starts_with("{\"number\":\"") && json.ends_with("}\n"));
    Require(
        std::all_of(json.begin(), json.end() - 1, [](char c) { return c >= 0x20 && c < 0x7F; }));
    Require(json.find(valid ? "\"valid\":true" : "\"valid\":false") != std::string::npos);

    // The plain line shows the text as VisibleText does, whatever its bytes: no control byte
    // but its end reaches a terminal.
    std::string plain;
    kvor::AppendPlainAnswer(plain, text, details);
    Require(IsOneLine(plain) && plain.starts_with(kvor::VisibleText(text)));
    Require(std::none_of(plain.begin(), plain.end() - 1, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    }));
    return 0;
}
