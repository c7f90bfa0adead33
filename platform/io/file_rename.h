// A file put in another's place, or removed: how a result written under a temporary name
// appears, or is given up.
#pragma once

#include <string>

namespace kvor {

// Moves the file `from` to the name `to`, replacing a file of that name in one step. Returns 0
// or the system's error code.
int RenameReplacing(const std::string& from, const std::string& to);

// Removes the file `file_name` when it can; a file that is not there is no error.
void RemoveFileNamed(const std::string& file_name) noexcept;

}  // namespace kvor
