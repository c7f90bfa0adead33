// The error of a list operation that the user can mend: a file that cannot be read or written,
// or one whose content is not a list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/io/io_error.h"

namespace kvor::lists {

// what() is the message after the program's name, in the clerk's words, naming the file:
// `cannot read "Radnici.csv": no such file`.
class ListError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The message for a failed file operation, `cannot read "NAME": REASON`, the reason in the
// system's words.
std::string DescribeIoError(const IoError& error);

// The refusal of line `line` of `file_name`, longer than `limit` bytes: `cannot read "big.txt":
// line 2 is too long to be an entry of a list (over 1 MiB)`, a CSV file's `row` instead of
// `entry`, and `quote_line` where a quote opened on that line is still open.
ListError LineTooLong(const std::string& file_name, std::uint64_t line, std::size_t limit, bool row,
                      std::uint64_t quote_line = 0);

// `"NAME"`: how messages quote a file's name.
std::string Quoted(const std::string& file_name);

}  // namespace kvor::lists
