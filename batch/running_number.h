// A counter of the report kept as the text that shows it, counted up by one in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kvor {

// A 32-bit counter and its piece of report text: `before`, the number right-aligned in `width`
// places (padded with blanks, never cut), `after`. Counting up mostly changes only the last
// digit, so no number is formatted per report line. The counters of the report are signed
// 32-bit numbers: past 2^31 - 1 the count wraps around to -2^31 and is shown with its sign.
class RunningNumber {
  public:
    // Bytes Put() stores. `before`, `after` and the widest number must fit in them.
    static constexpr std::size_t kRoom = 32;
    static constexpr std::size_t kMostPlaces = 11;  // "-2147483648"

    RunningNumber(std::string_view before, std::size_t width, std::string_view after,
                  std::int32_t value) noexcept;

    std::int32_t Value() const noexcept { return value_; }
    std::string_view Text() const noexcept {
        text_[field_end_ - 1] = ones_;
        return {text_, size_};
    }

    // Counts up by one.
    void Next() noexcept {
        value_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(value_) + 1U);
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
        const auto to_nine = static_cast<std::uint32_t>('9' - ones_);
        const auto to_most = static_cast<std::uint32_t>(INT32_MAX - value_);
        return to_nine < to_most ? to_nine : to_most;
    }
    std::uint32_t TensCarriesBeforeCarry() const noexcept {
        // From 10 on the place before the last holds a digit; near the largest count, which
        // wraps around, the slow way is kept.
        if (value_ < 10 || value_ > INT32_MAX - 100) {
            return 0;
        }
        return static_cast<std::uint32_t>('9' - text_[field_end_ - 2]);
    }
    std::size_t OnesPlace() const noexcept { return field_end_ - 1; }
    void Skip(std::uint32_t steps) noexcept {
        if (steps == 0) {
            return;  // also where the count is not above zero
        }
        value_ += static_cast<std::int32_t>(steps);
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

    std::int32_t value_;
    std::size_t field_begin_;  // the number's places are [field_begin_, field_end_)
    std::size_t field_end_;
    std::size_t size_;
    std::size_t width_;
    char ones_ = ' ';                // the last place of the number, kept apart from text_
    mutable char text_[kRoom] = {};  // its last place is brought up to date by Text()
};

}  // namespace kvor
