#include "platform/io/file_rename.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kvor {

int RenameReplacing(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void RemoveFileNamed(const std::string& file_name) noexcept {
    ::unlink(file_name.c_str());
}

}  // namespace kvor
