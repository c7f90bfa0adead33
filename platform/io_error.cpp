#include "platform/io_error.h"

#include "platform/system_error_text.h"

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
    }
    return "Cannot use " + quoted;
}

std::string Message(FileOperation operation, const std::string& file_name, int error_code) {
    return Describe(operation, file_name) + ": " + SystemErrorText(error_code) + " (error " +
           std::to_string(error_code) + ")";
}

}  // namespace

IoError::IoError(FileOperation operation, std::string file_name, int error_code)
    : std::runtime_error(Message(operation, file_name, error_code)),
      operation_(operation),
      file_name_(std::move(file_name)),
      error_code_(error_code) {}

}  // namespace kvor
