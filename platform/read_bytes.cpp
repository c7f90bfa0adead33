#include "platform/read_bytes.h"

#include <unistd.h>

#include <cerrno>

#include "platform/io_error.h"

namespace kvor {

std::size_t ReadBytes(const FileHandle& file, std::span<char> into, const std::string& file_name) {
    ssize_t count = 0;
    do {
        count = ::read(file.Get(), into.data(), into.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        throw IoError(FileOperation::kRead, file_name, errno);
    }
    return static_cast<std::size_t>(count);
}

}  // namespace kvor
