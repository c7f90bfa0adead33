// A small, repeatable source of random numbers for tests that compare a fast path with a plain
// one over many inputs.
#pragma once

#include <cstdint>

namespace kvor::test_support {

// xorshift64: the same sequence on every run and every platform.
class RandomNumbers {
  public:
    // A number in 0..bound-1.
    std::uint32_t operator()(std::uint32_t bound) noexcept {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>((state_ >> 32) % bound);
    }

  private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

}  // namespace kvor::test_support
