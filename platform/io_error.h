// The exception raised for a failed file operation: which file, what failed, and why.
#pragma once

#include <stdexcept>
#include <string>

namespace kvor {

// What was being done to the file when it failed.
enum class FileOperation {
    kOpenForReading,
    kCreate,
    kRead,
    kWrite,
    kClose,
    kShareForReading,  // another program is writing the file
    kShareForWriting,  // another program has the file open
};

// A failed file operation. what() reads, for example,
// `Cannot open "KVOR.txt" for reading: No such file or directory (error 2)`.
class IoError : public std::runtime_error {
  public:
    IoError(FileOperation operation, std::string file_name, int error_code);

    FileOperation Operation() const noexcept { return operation_; }
    const std::string& FileName() const noexcept { return file_name_; }
    // The system's code: an errno value on POSIX, a GetLastError() value on Windows.
    int ErrorCode() const noexcept { return error_code_; }

  private:
    FileOperation operation_;
    std::string file_name_;
    int error_code_;
};

}  // namespace kvor
