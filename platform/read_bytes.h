// One read from an open file.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "platform/file_handle.h"

namespace kvor {

// Reads up to into.size() bytes from where `file` stands and returns how many came: 0 only at
// the end of the file. Waits for at least one byte on a pipe or terminal. Throws IoError naming
// `file_name`.
std::size_t ReadBytes(const FileHandle& file, std::span<char> into, const std::string& file_name);

}  // namespace kvor
