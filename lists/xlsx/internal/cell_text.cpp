#include "lists/xlsx/internal/cell_text.h"

#include <cstddef>

namespace kvor::xlsx::internal {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole number's exponent beyond this gives more digits than any list holds: it stays as
// written rather than becoming a line of zeros.
constexpr int kMostWholeDigits = 40;

}  // namespace

std::string NumberText(std::string_view written) {
    std::size_t at = 0;
    bool negative = false;
    if (at < written.size() && (written[at] == '-' || written[at] == '+')) {
        negative = written[at] == '-';
        ++at;
    }
    std::string digits;
    std::size_t whole_digits = 0;
    for (; at < written.size() && IsDigit(written[at]); ++at) {
        digits.push_back(written[at]);
    }
    whole_digits = digits.size();
    if (at < written.size() && written[at] == '.') {
        for (++at; at < written.size() && IsDigit(written[at]); ++at) {
            digits.push_back(written[at]);
        }
    }
    if (digits.empty()) {
        return std::string(written);
    }
    long exponent = 0;
    if (at < written.size() && (written[at] == 'e' || written[at] == 'E')) {
        ++at;
        bool exponent_negative = false;
        if (at < written.size() && (written[at] == '-' || written[at] == '+')) {
            exponent_negative = written[at] == '-';
            ++at;
        }
        const std::size_t exponent_start = at;
        for (; at < written.size() && IsDigit(written[at]); ++at) {
            if (exponent < 1000) {
                exponent = exponent * 10 + (written[at] - '0');
            }
        }
        if (at == exponent_start) {
            return std::string(written);
        }
        if (exponent_negative) {
            exponent = -exponent;
        }
    }
    if (at != written.size()) {
        return std::string(written);
    }

    // The decimal point stands after `point` of the digits.
    const long point = static_cast<long>(whole_digits) + exponent;
    for (long i = point < 0 ? 0 : point; i < static_cast<long>(digits.size()); ++i) {
        if (digits[static_cast<std::size_t>(i)] != '0') {
            return std::string(written);  // a fraction
        }
    }
    if (point > kMostWholeDigits) {
        return std::string(written);
    }
    std::string whole;
    if (point > 0) {
        const auto count = static_cast<std::size_t>(point);
        whole = digits.substr(0, count < digits.size() ? count : digits.size());
        whole.append(count > digits.size() ? count - digits.size() : 0, '0');
    }
    const std::size_t first = whole.find_first_not_of('0');
    if (first == std::string::npos) {
        return "0";
    }
    whole.erase(0, first);
    return negative ? "-" + whole : whole;
}

}  // namespace kvor::xlsx::internal
