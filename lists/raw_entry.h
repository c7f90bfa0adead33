// One entry of a list as its reader found it, before it is keyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvor::lists {

// At most this many bytes of an entry are kept: a citizen number has 13, and a longer text is
// invalid whatever follows. A longer entry is one invalid entry, however long; it is never held
// whole.
inline constexpr std::size_t kMaxEntryBytes = 256;

// A line (a CSV row) longer than this is refused, naming its line: no list has one, and a file
// that has one is no list, or a CSV file whose quote is never closed. Only the first
// kMaxEntryBytes of a line are held on the way, however long it is.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

struct RawEntry {
    std::string_view text;   // at most kMaxEntryBytes; valid until the reader's next call
    std::uint64_t line = 0;  // 1-based line (or row) where the entry starts in its file
    bool too_long = false;   // the entry went on past `text`
};

}  // namespace kvor::lists
