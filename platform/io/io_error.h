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
    kShareForReading,    // another program is writing the file, or keeps others from it
    kShareForWriting,    // another program has the file open
    kWriteOverInput,     // the report named is the input (the system's refusal says why not)
    kReadClosed,         // the standard stream to read is closed
    kWriteClosed,        // the standard stream to write is closed
    kSummaryOverReport,  // standard output, where the summary goes, is the report
    kSummaryOverInput,   // standard output, where the summary goes, is the input
    kReadDevice,         // the input named is a device (a console, a port), not a file
    kWriteDevice,        // the report named is a device, not a file
};

// A failed file operation. what() reads, for example,
// `Cannot open "KVOR.txt" for reading: No such file or directory (error 2)`; the file's name
// shows there as VisibleName() shows it, FileName() as it was given.
class IoError : public std::runtime_error {
  public:
    IoError(FileOperation operation, std::string file_name, int error_code);
    // `failure`, which left `file_name` ending in a part line that could not be cut off
    // (`cut_error`, the system's code): what() says so after the failure's own message.
    IoError(const IoError& failure, const std::string& file_name, int cut_error);

    FileOperation Operation() const noexcept { return operation_; }
    const std::string& FileName() const noexcept { return file_name_; }
    // The system's code: an errno value on POSIX, a GetLastError() value on Windows.
    int ErrorCode() const noexcept { return error_code_; }
    // The system's code of a failed cut back to the last whole line, or 0.
    int CutErrorCode() const noexcept { return cut_error_code_; }

  private:
    FileOperation operation_;
    std::string file_name_;
    int error_code_;
    int cut_error_code_ = 0;
};

}  // namespace kvor
