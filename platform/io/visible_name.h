// A file's name as messages show it, so that no byte of it can act on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace kvor {

// Returns `name` with every byte that is not part of a printable UTF-8 character written as
// "\xHH" (two upper-case hex digits): control characters (C0, DEL, C1), bytes that are not
// UTF-8 (lone surrogates included), and the characters that reorder or break the text around
// them (bidirectional marks and overrides, line and paragraph separators). Every other
// character, backslashes and Serbian letters included, stays as it is.
std::string VisibleName(std::string_view name);

}  // namespace kvor
