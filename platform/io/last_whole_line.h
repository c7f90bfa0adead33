// Where the last whole line among the bytes written to a file ends, followed as they go out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvor {

// Follows the bytes that reach a file, in order, and keeps the position just after the last
// line end among them: where the file may be cut back to so that it ends in a whole line. A line
// end is one or two bytes that the text holds only where lines end; two-byte ones may be split
// between two writes.
class LastWholeLine {
  public:
    // Starts following `line_end` (at most its first two bytes count); empty follows nothing.
    void Follow(std::string_view line_end) { line_end_ = line_end.substr(0, 2); }
    bool Following() const noexcept { return !line_end_.empty(); }

    // Counts `bytes`, which reached the file right after `filed` earlier ones.
    void Filed(std::uint64_t filed, std::string_view bytes) noexcept;

    // The position after the last line end that reached the file (0 before the first).
    std::uint64_t End() const noexcept { return end_; }
    // The file was cut back to `position`, the end of a whole line.
    void CutTo(std::uint64_t position) noexcept { end_ = position; }

  private:
    std::string line_end_;
    std::uint64_t end_ = 0;
    char last_filed_ = '\0';  // the last byte that reached the file
};

}  // namespace kvor
