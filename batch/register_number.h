// A running number of the report held in two vector registers, for the loop over plain lines.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "batch/running_number.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvor {

#if defined(__SSE2__)

// The RunningNumber's text in registers, counted up there: by adding one to its last digit, and
// every tenth count by turning a 9 there into 0 and adding one to the digit before. Both digits
// lie among the first 16 bytes for every count of the report but the widest, which, like any
// count that needs more, is left to the RunningNumber: it is brought up to date, counts and is
// loaded again. Kept as a local of the loop, whose address is never taken, so that the compiler
// keeps it in registers while the loop writes report bytes.
class RegisterNumber {
  public:
    explicit RegisterNumber(const RunningNumber& number) noexcept { Load(number); }

    void Load(const RunningNumber& number) noexcept {
        const char* const text = number.Text().data();
        low_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
        high_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + kHalf));
        size_ = number.Text().size();
        const auto ones = static_cast<int>(number.OnesPlace());
        if (ones >= kHalf) {
            steps_ = loaded_steps_ = tens_ = loaded_tens_ = 0;
            return;
        }
        const __m128i place = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const auto at = [&place](int byte) {  // all ones at `byte`
            return _mm_cmpeq_epi8(place, _mm_set1_epi8(static_cast<char>(byte)));
        };
        one_ = _mm_and_si128(at(ones), _mm_set1_epi8(1));
        // +1 before the last digit, -9 at it.
        carry_ = _mm_sub_epi8(_mm_and_si128(at(ones - 1), _mm_set1_epi8(1)),
                              _mm_and_si128(at(ones), _mm_set1_epi8(9)));
        steps_ = loaded_steps_ = number.StepsBeforeCarry();
        tens_ = loaded_tens_ = number.TensCarriesBeforeCarry();
    }

    // Counts up by one. Where a carry beyond the digit before the last is due, `number`, the one
    // loaded, makes it.
    void Next(RunningNumber& number) noexcept {
        if (steps_ == 0) [[unlikely]] {
            Carry(number);
            return;
        }
        --steps_;
        low_ = _mm_add_epi8(low_, one_);
    }

    // Counts up by one where `count` is true, as Next(), with no branch on `count` (which lines
    // fail does not follow a pattern a processor can predict): `mask` is all ones where
    // `count` is true, and 0 where not.
    void NextIf(bool count, __m128i mask, RunningNumber& number) noexcept {
        if (steps_ < static_cast<std::uint32_t>(count)) [[unlikely]] {
            Carry(number);
            return;
        }
        steps_ -= static_cast<std::uint32_t>(count);
        low_ = _mm_add_epi8(low_, _mm_and_si128(one_, mask));
    }

    // As RunningNumber::Put(): writes RunningNumber::kRoom bytes, returns the text's end.
    char* Put(char* out) const noexcept {
        static_assert(RunningNumber::kRoom == 2 * kHalf);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low_);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kHalf), high_);
        return out + size_;
    }
    // The same for a text of at most 16 bytes (a line number's), which one store writes.
    char* PutShort(char* out) const noexcept {
        assert(size_ <= static_cast<std::size_t>(kHalf));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low_);
        return out + size_;
    }
    std::size_t Size() const noexcept { return size_; }

    // Brings `number`, the one loaded, up to the counts made here.
    void Sync(RunningNumber& number) noexcept {
        number.Skip((loaded_tens_ - tens_) * 10 + loaded_steps_ - steps_);
        loaded_steps_ = steps_;
        loaded_tens_ = tens_;
    }

  private:
    static constexpr int kHalf = 16;

    void Carry(RunningNumber& number) noexcept {
        if (tens_ != 0) {
            --tens_;
            steps_ = 9;
            low_ = _mm_add_epi8(low_, carry_);
            return;
        }
        Sync(number);
        number.Next();
        Load(number);
    }

    __m128i low_;      // the first 16 bytes of the text
    __m128i high_;     // the rest
    __m128i one_{};    // 1 at the last digit's byte
    __m128i carry_{};  // +1 before it and -9 at it
    std::size_t size_;
    std::uint32_t steps_;
    std::uint32_t loaded_steps_;
    std::uint32_t tens_;
    std::uint32_t loaded_tens_;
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
