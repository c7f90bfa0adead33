#include "platform/io/io_error.h"

#include "platform/io/system_error_text.h"

namespace kvor {
namespace {

std::string Describe(FileOperation operation, const std::string& file_name) {
    const std::string quoted = "\"" + file_name + "\"";
    switch (operation) {
        case FileOperation::kOpenForReading:
            return "Cannot open " + quoted + " for reading";
        case FileOperation::kCreate:
            return "Cannot create " + quoted;
        case FileOperation::kRead:
            return "Cannot read from " + quoted;
        case FileOperation::kWrite:
            return "Cannot write to " + quoted;
        case FileOperation::kClose:
            return "Cannot close " + quoted;
        case FileOperation::kShareForReading:
            return "Cannot open " + quoted + " for reading while another program writes to it";
        case FileOperation::kShareForWriting:
            return "Cannot open " + quoted + " for writing while another program uses it";
        case FileOperation::kWriteOverInput:
            return "Cannot write the report to " + quoted + ": it is the input";
        case FileOperation::kReadDevice:
            return "Cannot open " + quoted + " for reading: it is a device, not a file";
        case FileOperation::kWriteDevice:
            return "Cannot write the report to " + quoted + ": it is a device, not a file";
    }
    return "Cannot use " + quoted;
}

std::string Reason(int error_code) {
    return SystemErrorText(error_code) + " (error " + std::to_string(error_code) + ")";
}

std::string Message(FileOperation operation, const std::string& file_name, int error_code) {
    if (operation == FileOperation::kWriteOverInput || operation == FileOperation::kReadDevice ||
        operation == FileOperation::kWriteDevice) {
        return Describe(operation, file_name);  // the system has nothing to add, or blames another
    }
    return Describe(operation, file_name) + ": " + Reason(error_code);
}

}  // namespace

IoError::IoError(FileOperation operation, std::string file_name, int error_code)
    : std::runtime_error(Message(operation, file_name, error_code)),
      operation_(operation),
      file_name_(std::move(file_name)),
      error_code_(error_code) {}

IoError::IoError(const IoError& failure, const std::string& file_name, int cut_error)
    : std::runtime_error(
          std::string(failure.what()) + "; \"" + file_name +
          "\" is left ending in a part line, which could not be cut off: " + Reason(cut_error)),
      operation_(failure.operation_),
      file_name_(failure.file_name_),
      error_code_(failure.error_code_),
      cut_error_code_(cut_error) {}

}  // namespace kvor
