#include "platform/io/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

namespace kvor {
namespace {

std::optional<FileIdentity> Identity(int result, const struct stat& status) {
    if (result != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentifyFile(const std::string& file_name) {
    struct stat status {};
    return Identity(::stat(file_name.c_str(), &status), status);
}

std::optional<FileIdentity> IdentifyStandardStream(StandardStream stream) {
    struct stat status {};
    const int descriptor = stream == StandardStream::kInput ? STDIN_FILENO : STDOUT_FILENO;
    return Identity(::fstat(descriptor, &status), status);
}

}  // namespace kvor
