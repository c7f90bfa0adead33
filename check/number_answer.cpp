#include "check/number_answer.h"

#include <charconv>
#include <cstdint>

#include "check/region_names.h"

namespace kvor {
namespace {

constexpr bool IsDigit(char c) noexcept {
    return static_cast<unsigned char>(c) - unsigned{'0'} < 10;
}

// "male" for serials 000..499, "female" for 500..999; empty when the serial is not three digits.
std::string_view SexOf(std::string_view serial) noexcept {
    if (serial.size() != 3 || !IsDigit(serial[0]) || !IsDigit(serial[1]) || !IsDigit(serial[2])) {
        return {};
    }
    return serial[0] < '5' ? "male" : "female";
}

// At least two digits, as "%02d" gives them: 1 is "01", -1 stays "-1".
void AppendTwoPlaces(std::string& out, std::int32_t value) {
    if (value >= 0 && value < 100) {
        const char places[2] = {static_cast<char>('0' + value / 10),
                                static_cast<char>('0' + value % 10)};
        out.append(places, 2);
        return;
    }
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendNumber(std::string& out, std::int32_t value) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// `text` as a JSON string, in quotes, each byte taken as the character of its code.
void AppendJsonString(std::string& out, std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            continue;
        }
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        if (byte == '"' || byte == '\\') {
            const char escaped[2] = {'\\', static_cast<char>(byte)};
            out.append(escaped, 2);
        } else {
            const char escaped[6] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
            out.append(escaped, 6);
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

void AppendJsonStringOrNull(std::string& out, std::string_view text) {
    if (text.empty()) {
        out += "null";
    } else {
        AppendJsonString(out, text);
    }
}

}  // namespace

void AppendPlainAnswer(std::string& out, std::string_view text, const NumberDetails& details) {
    out += text;
    if (details.failed != FailedRule::kNone) {
        out += ": invalid (";
        out += FailedRuleName(details.failed);
        out += ")\n";
        return;
    }
    out += ": valid, born ";
    AppendNumber(out, details.year);
    out += '-';
    AppendTwoPlaces(out, details.month);
    out += '-';
    AppendTwoPlaces(out, details.day);
    out += ", region ";
    out += details.region;
    if (const std::string_view name = RegionName(details.region); !name.empty()) {
        out += " (";
        out += name;
        out += ')';
    }
    out += ", serial ";
    out += details.serial;
    if (const std::string_view sex = SexOf(details.serial); !sex.empty()) {
        out += " (";
        out += sex;
        out += ')';
    }
    out += '\n';
}

void AppendJsonAnswer(std::string& out, std::string_view text, const NumberDetails& details) {
    out += "{\"number\":";
    AppendJsonString(out, text);
    if (details.failed != FailedRule::kNone) {
        out += ",\"valid\":false,\"reason\":\"";
        out += FailedRuleName(details.failed);  // plain ASCII words
        out += "\"}\n";
        return;
    }
    out += ",\"valid\":true,\"reason\":null,\"day\":";
    AppendNumber(out, details.day);
    out += ",\"month\":";
    AppendNumber(out, details.month);
    out += ",\"year\":";
    AppendNumber(out, details.year);
    out += ",\"region\":";
    AppendJsonString(out, details.region);
    out += ",\"region_name\":";
    AppendJsonStringOrNull(out, RegionName(details.region));
    out += ",\"serial\":";
    AppendJsonString(out, details.serial);
    out += ",\"sex\":";
    AppendJsonStringOrNull(out, SexOf(details.serial));
    out += "}\n";
}

}  // namespace kvor
