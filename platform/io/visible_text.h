// Text from outside (a number read or typed, a file name) in a form that a terminal shows as
// it is written, so that no byte of it can move the cursor, change colours or hide a part.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvor {

// Returns `text` with each printable ASCII byte and each UTF-8 character that shows as itself
// kept as it is, a backslash doubled, and every other byte as \xhh (two lowercase hex digits):
// control bytes, DEL, bytes that are not UTF-8, and UTF-8 control and layout characters that
// would hide text or turn its order (C1 controls, bidirectional marks, zero-width spaces).
// "a\x1bb" becomes the 7 characters a\x1bb, as bash's $'...' and C write it.
std::string VisibleText(std::string_view text);

// A file's name as VisibleText shows it, but with each backslash kept single, so that a Windows
// path reads as it is typed. The escapes are then not always undone the same way, which a name
// in a message need not be.
std::string VisibleName(std::string_view name);

// The most bytes VisibleText makes of `size` bytes.
constexpr std::size_t VisibleTextRoom(std::size_t size) noexcept {
    return size * 4;
}

// VisibleText put at `out`, which has VisibleTextRoom(text.size()) bytes; returns its end.
char* PutVisibleText(char* out, std::string_view text) noexcept;

// VisibleText for a text that comes in pieces, such as a line too long to hold: a character cut
// between two pieces is shown as the whole text shows it.
class VisibleTextPieces {
  public:
    // The bytes of a cut character that a piece may leave for the next one.
    static constexpr std::size_t kMostHeld = 3;

    // Puts the visible form of `piece` at `out`, which has VisibleTextRoom(piece.size() +
    // kMostHeld) bytes, holding back the start of a character that the piece ends within;
    // returns the end.
    char* Put(char* out, std::string_view piece) noexcept;

    // Puts what is held back (the text ended within a character), at most
    // VisibleTextRoom(kMostHeld) bytes, and starts afresh; returns the end.
    char* End(char* out) noexcept;

  private:
    char held_[kMostHeld] = {};
    std::size_t held_size_ = 0;
};

}  // namespace kvor
