#include "lists/key_filter.h"

namespace kvor::lists {

// 32 keys a block of 32 bytes: a byte a key, which errs for about 3 keys in 100.
KeyFilter::KeyFilter(std::size_t keys)
    : blocks_(keys / 32 + 1),
      words_(NewLargeWords(blocks_ * (sizeof(Block) / sizeof(std::uint64_t)))) {}

}  // namespace kvor::lists
