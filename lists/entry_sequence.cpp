#include "lists/entry_sequence.h"

#include <algorithm>

namespace kvor::lists {

std::uint64_t EntrySequence::Line(std::size_t index) const noexcept {
    const auto after =
        std::upper_bound(jumps_.begin(), jumps_.end(), index,
                         [](std::size_t at, const Jump& jump) { return at < jump.index; });
    if (after == jumps_.begin()) {
        return index + 1;
    }
    const Jump& jump = *(after - 1);
    return jump.line + (index - jump.index);
}

}  // namespace kvor::lists
