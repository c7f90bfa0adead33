// The error of a list operation that the user can mend: a file that cannot be read or written,
// or one whose content is not a list.
#pragma once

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

// `"NAME"`: how messages quote a file's name.
std::string Quoted(const std::string& file_name);

}  // namespace kvor::lists
