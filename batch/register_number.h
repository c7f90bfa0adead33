// A running number of the report held in two vector registers, for the loop over plain lines.
#pragma once

#include <cstddef>
#include <cstdint>

#include "batch/running_number.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvor {

#if defined(__SSE2__)

// The RunningNumber's text in registers, counted up there by adding one to its last digit. A
// count that needs a carry is left to the RunningNumber, which is brought up to date, counts and
// is loaded again. Kept as a local of the loop, whose address is never taken, so that the
// compiler keeps it in registers while the loop writes report bytes.
class RegisterNumber {
  public:
    explicit RegisterNumber(const RunningNumber& number) noexcept { Load(number); }

    void Load(const RunningNumber& number) noexcept {
        const char* const text = number.Text().data();
        low_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
        high_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + kHalf));
        const auto ones = static_cast<int>(number.OnesPlace());
        const __m128i place = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i one = _mm_set1_epi8(1);
        one_low_ =
            _mm_and_si128(_mm_cmpeq_epi8(place, _mm_set1_epi8(static_cast<char>(ones))), one);
        one_high_ = _mm_and_si128(
            _mm_cmpeq_epi8(place, _mm_set1_epi8(static_cast<char>(ones - kHalf))), one);
        size_ = number.Text().size();
        steps_ = loaded_steps_ = number.StepsBeforeCarry();
    }

    // Counts up by one. Where a carry is due, `number`, the one loaded, makes it.
    void Next(RunningNumber& number) noexcept {
        if (steps_ == 0) [[unlikely]] {
            Sync(number);
            number.Next();
            Load(number);
            return;
        }
        --steps_;
        low_ = _mm_add_epi8(low_, one_low_);
        high_ = _mm_add_epi8(high_, one_high_);
    }

    // As RunningNumber::Put(): writes RunningNumber::kRoom bytes, returns the text's end.
    char* Put(char* out) const noexcept {
        static_assert(RunningNumber::kRoom == 2 * kHalf);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low_);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kHalf), high_);
        return out + size_;
    }

    // Brings `number`, the one loaded, up to the counts made here.
    void Sync(RunningNumber& number) noexcept {
        number.Skip(loaded_steps_ - steps_);
        loaded_steps_ = steps_;
    }

  private:
    static constexpr int kHalf = 16;

    __m128i low_;
    __m128i high_;
    __m128i one_low_;   // 1 at the last digit's byte, if among the first 16
    __m128i one_high_;  // or among the last 16
    std::size_t size_;
    std::uint32_t steps_;
    std::uint32_t loaded_steps_;
};

#else

// Without vector registers: a copy of the RunningNumber, counted as usual.
class RegisterNumber {
  public:
    explicit RegisterNumber(const RunningNumber& number) noexcept : number_(number) {}
    void Load(const RunningNumber& number) noexcept { number_ = number; }
    void Next(RunningNumber& /*number*/) noexcept { number_.Next(); }
    char* Put(char* out) const noexcept { return number_.Put(out); }
    void Sync(RunningNumber& number) noexcept { number = number_; }

  private:
    RunningNumber number_;
};

#endif

}  // namespace kvor
