// Which file a name or a standard stream stands for: to tell two names of one file apart from
// two files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kvor {

// A file as the system knows it, whatever name it goes by.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file `file_name` names, without opening it for reading or writing, so also one that
// others hold; nothing when it cannot be looked at (it is missing, say).
std::optional<FileIdentity> IdentifyFile(const std::string& file_name);

enum class StandardStream { kInput, kOutput };

// The file on standard input or output; nothing when the stream is no file.
std::optional<FileIdentity> IdentifyStandardStream(StandardStream stream);

}  // namespace kvor
