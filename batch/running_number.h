// A counter of the report kept as the text that shows it, counted up by one in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kvor {

// A 64-bit counter and its piece of report text: `before`, the number right-aligned in `width`
// places (padded with blanks, never cut: the field widens as the number grows), `after`.
// Counting up mostly changes only the last digit, so no number is formatted per report line.
// The counts of a report start at 0 and, in 64 bits, never come near the end of their range.
class RunningNumber {
  public:
    // Bytes Put() stores. `before`, `after` and the widest number must fit in them.
    static constexpr std::size_t kRoom = 32;
    static constexpr std::size_t kMostPlaces = 20;  // "-9223372036854775808"

    RunningNumber(std::string_view before, std::size_t width, std::string_view after,
                  std::int64_t value) noexcept;

    std::int64_t Value() const noexcept { return value_; }
    std::string_view Text() const noexcept {
        text_[field_end_ - 1] = ones_;
        return {text_, size_};
    }

    // Counts up by one.
    void Next() noexcept {
        ++value_;
        // Nine counts in ten change only the last digit; the rest go the slow way.
        if (ones_ != '9' && value_ > 1) {
            ++ones_;
            return;
        }
        Carry();
    }

    // For a loop that keeps the text elsewhere (in registers) and counts there: how many Next()
    // calls from here only raise the last digit by one, at the byte OnesPlace() of Text(); after
    // those, how many times the count may then carry into the place before it (nine to zero in
    // the last place, one more in the one before) and go on for ten more counts, with no other
    // place changing. Skip(k) makes k counts at once, for k up to StepsBeforeCarry() plus ten
    // times TensCarriesBeforeCarry().
    std::uint32_t StepsBeforeCarry() const noexcept {
        if (value_ < 1) {
            return 0;  // zero and negative counts always take the slow way
        }
        return static_cast<std::uint32_t>('9' - ones_);
    }
    std::uint32_t TensCarriesBeforeCarry() const noexcept {
        // From 10 on the place before the last holds a digit.
        if (value_ < 10) {
            return 0;
        }
        return static_cast<std::uint32_t>('9' - text_[field_end_ - 2]);
    }
    std::size_t OnesPlace() const noexcept { return field_end_ - 1; }
    void Skip(std::uint32_t steps) noexcept {
        if (steps == 0) {
            return;  // also where the count is not above zero
        }
        value_ += steps;
        ones_ = static_cast<char>('0' + value_ % 10);
        if (value_ >= 10) {
            text_[field_end_ - 2] = static_cast<char>('0' + value_ / 10 % 10);
        }
    }

    // Puts Text() at `out` with one fixed-size copy of kRoom bytes and the last digit; the bytes
    // past the returned end are left for the caller to overwrite. The text is not written at
    // each count: reading 32 bytes right after a one-byte write into them would stall.
    char* Put(char* out) const noexcept {
        std::memcpy(out, text_, kRoom);
        out[field_end_ - 1] = ones_;
        return out + size_;
    }

  private:
    void Carry() noexcept;
    // Writes the number anew, moving `after` when the field's width changes.
    void Format() noexcept;

    std::int64_t value_;
    std::size_t field_begin_;  // the number's places are [field_begin_, field_end_)
    std::size_t field_end_;
    std::size_t size_;
    std::size_t width_;
    char ones_ = ' ';                // the last place of the number, kept apart from text_
    mutable char text_[kRoom] = {};  // its last place is brought up to date by Text()
};

}  // namespace kvor
