// An owned POSIX file descriptor, and the two ways the text files open one.
#pragma once

#include <string>

namespace kvor {

// Owns one file descriptor and closes it on destruction. Move-only.
class FileHandle {
  public:
    FileHandle() noexcept = default;
    explicit FileHandle(int descriptor) noexcept : descriptor_(descriptor) {}
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    int Get() const noexcept { return descriptor_; }
    bool IsOpen() const noexcept { return descriptor_ >= 0; }

    // Closes the descriptor. Returns 0, or the errno of a failed close (the descriptor is
    // released either way).
    int Close() noexcept;

  private:
    int descriptor_ = -1;
};

// Opens an existing file for reading and takes a shared advisory lock on it, so that other
// readers may open it but no writer that locks. Throws IoError; a directory does not open.
FileHandle OpenSharedForReading(const std::string& file_name);

// Opens `file_name` for writing, creating it when missing, takes an exclusive advisory lock,
// and only then empties it, so a file that another run holds is left exactly as it was.
// Writes past the file-size limit fail from then on (see ReportFileSizeLimitAsError).
// Throws IoError.
FileHandle CreateExclusiveForWriting(const std::string& file_name);

}  // namespace kvor
