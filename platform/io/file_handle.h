// An owned file of the operating system (a descriptor on POSIX, a handle on Windows), the two
// ways the text files open one, and their reads and writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kvor {

// Owns one open file and closes it on destruction. Move-only.
class FileHandle {
  public:
#if defined(_WIN32)
    using Native = std::intptr_t;  // a Windows HANDLE, as a number
#else
    using Native = int;  // a file descriptor
#endif
    static constexpr Native kClosed = -1;

    FileHandle() noexcept = default;
    explicit FileHandle(Native native) noexcept : native_(native) {}
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    Native Get() const noexcept {
        return native_;
    }
    bool IsOpen() const noexcept {
        return native_ != kClosed;
    }

    // Closes the file. Returns 0, or the system's error code of a failed close (the file is
    // released either way).
    int Close() noexcept;

  private:
    Native native_ = kClosed;
};

// Opens an existing file for reading, binary, so that others may read it but nobody may write
// it while it is open. Throws IoError; a directory does not open.
FileHandle OpenSharedForReading(const std::string& file_name);

// Opens `file_name` for writing, binary, creating it when missing, so that others may read it
// but nobody else may write it, and only then empties it: a file that another program holds
// is left exactly as it was. Where files have a size limit, writes past it fail from then on
// (see ReportFileSizeLimitAsError). Throws IoError.
FileHandle CreateExclusiveForWriting(const std::string& file_name);

// CreateExclusiveForWriting for a temporary file of the program's own, which on Windows others
// may also delete while it is open: so that RemovedOnInterrupt removes it while it is written.
FileHandle CreateTemporaryForWriting(const std::string& file_name);

// Reads at most `size` bytes into `bytes`; returns how many, 0 only at the end of the file.
// Throws IoError naming `file_name`.
std::size_t ReadSome(const FileHandle& file, char* bytes, std::size_t size,
                     const std::string& file_name);

// The size of `file` when it is a regular file (on a disk: one that reads at any offset),
// nothing otherwise (a pipe, a terminal, a device).
std::optional<std::uint64_t> RegularFileSize(const FileHandle& file) noexcept;

// Reads at most `size` bytes from `offset` on into `bytes`, whatever the file's position;
// returns how many, 0 only at the end of the file. Several threads may read one open file so at
// once. Leaves the file's position unspecified. Throws IoError naming `file_name`.
std::size_t ReadSomeAt(const FileHandle& file, std::uint64_t offset, char* bytes, std::size_t size,
                       const std::string& file_name);

// Writes at most `size` bytes of `bytes`, at least one; returns how many went out. Throws
// IoError naming `file_name`.
std::size_t WriteSome(const FileHandle& file, const char* bytes, std::size_t size,
                      const std::string& file_name);

// Takes back the last `bytes` bytes written: the file then ends where they began, and writing
// goes on from there. Counted back from where writing stands, so it holds for a file that was
// written from the middle or appended to as well. Returns 0, or the system's error code when
// the file cannot be cut (a pipe, a terminal, a device); the file is then left as it was.
int TakeBack(const FileHandle& file, std::uint64_t bytes) noexcept;

}  // namespace kvor
