#include "batch/running_number.h"

#include <algorithm>
#include <cassert>
#include <charconv>

namespace kvor {

RunningNumber::RunningNumber(std::string_view before, std::size_t width, std::string_view after,
                             std::int64_t value) noexcept
    : value_(value),
      field_begin_(before.size()),
      field_end_(before.size()),
      size_(before.size() + after.size()),
      width_(width) {
    assert(before.size() + std::max(width, kMostPlaces) + after.size() <= kRoom);
    std::memcpy(text_, before.data(), before.size());
    std::memcpy(text_ + field_end_, after.data(), after.size());
    Format();
}

void RunningNumber::Carry() noexcept {
    text_[field_end_ - 1] = ones_;
    // Below 2 the count was zero or negative: no digits to step.
    if (value_ > 1) {
        for (std::size_t at = field_end_; at-- > field_begin_;) {
            if (text_[at] == '9') {
                text_[at] = '0';
                continue;
            }
            text_[at] = text_[at] == ' ' ? '1' : static_cast<char>(text_[at] + 1);
            ones_ = text_[field_end_ - 1];
            return;
        }
    }
    Format();  // also when all places held nines: the field widens
}

void RunningNumber::Format() noexcept {
    char digits[kMostPlaces];
    const std::size_t count =
        static_cast<std::size_t>(std::to_chars(digits, digits + kMostPlaces, value_).ptr - digits);
    const std::size_t places = std::max(count, width_);
    const std::size_t after_size = size_ - field_end_;
    std::memmove(text_ + field_begin_ + places, text_ + field_end_, after_size);
    std::memset(text_ + field_begin_, ' ', places - count);
    std::memcpy(text_ + field_begin_ + places - count, digits, count);
    field_end_ = field_begin_ + places;
    size_ = field_end_ + after_size;
    ones_ = text_[field_end_ - 1];
}

}  // namespace kvor
