// Reads a plain list: one entry a line, lines ended by CR LF, LF or CR.
#pragma once

#include <string>

#include "lists/byte_input.h"
#include "lists/raw_entry.h"

namespace kvor::lists {

// The lines of a plain list, empty ones included. A line end after the last line adds no line;
// a UTF-8 byte-order mark at the start is not part of the first line. A line longer than
// `line_limit` bytes is refused.
class PlainListReader {
  public:
    explicit PlainListReader(ByteInput& input, std::size_t line_limit = kMaxLineBytes);

    // The next line; false at the end of the file. Throws IoError, and ListError for a line
    // over the limit.
    bool Next(RawEntry& entry);

  private:
    void Keep(std::string_view bytes);
    void CountLineBytes(std::size_t size);

    ByteInput& input_;
    std::size_t line_limit_;
    std::size_t line_bytes_ = 0;  // of the line that went past the block, so far
    std::string partial_;         // the start of a line that went past the block, at most the cap
    bool partial_used_ = false;
    bool too_long_ = false;
    bool skip_line_feed_ = false;  // the last line ended with CR at the end of a block
    std::uint64_t line_ = 0;
};

}  // namespace kvor::lists
