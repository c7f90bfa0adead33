#include "platform/io/io_error.h"

#include "platform/io/system_error_text.h"
#include "platform/io/visible_text.h"

namespace kvor {
namespace {

// `file_name` in quotes, as messages show it.
std::string Quoted(const std::string& file_name) {
    std::string quoted = VisibleName(file_name);
    quoted.insert(quoted.begin(), '"');
    quoted.push_back('"');
    return quoted;
}

std::string Describe(FileOperation operation, const std::string& file_name) {
    const std::string quoted = Quoted(file_name);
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
            // Windows and flock refuse alike whether the other program writes the file or only
            // keeps it from others: the message cannot tell which.
            return "Cannot open " + quoted +
                   " for reading while another program holds it (writing to it, or keeping "
                   "others from reading it)";
        case FileOperation::kShareForWriting:
            return "Cannot open " + quoted + " for writing while another program uses it";
        case FileOperation::kWriteOverInput:
            return "Cannot write the report to " + quoted + ": it is the input";
        case FileOperation::kReadClosed:
            return "Cannot read from " + quoted + ": it is closed";
        case FileOperation::kWriteClosed:
            return "Cannot write to " + quoted + ": it is closed";
        case FileOperation::kSummaryOverReport:
            return "Cannot write the summary to standard output: it is the report " + quoted;
        case FileOperation::kSummaryOverInput:
            return "Cannot write the summary to standard output: it is the input " + quoted;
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
    switch (operation) {
        case FileOperation::kWriteOverInput:  // the system would blame another program
        case FileOperation::kReadClosed:      // the system says no more than "bad descriptor"
        case FileOperation::kWriteClosed:
        case FileOperation::kSummaryOverReport:  // refused before the system is asked
        case FileOperation::kSummaryOverInput:
        case FileOperation::kReadDevice:  // the system has nothing to add
        case FileOperation::kWriteDevice:
            return Describe(operation, file_name);
        default:
            return Describe(operation, file_name) + ": " + Reason(error_code);
    }
}

}  // namespace

IoError::IoError(FileOperation operation, std::string file_name, int error_code)
    : std::runtime_error(Message(operation, file_name, error_code)),
      operation_(operation),
      file_name_(std::move(file_name)),
      error_code_(error_code) {}

IoError::IoError(const IoError& failure, const std::string& file_name, int cut_error)
    : std::runtime_error(
          std::string(failure.what()) + "; " + Quoted(file_name) +
          " is left ending in a part line, which could not be cut off: " + Reason(cut_error)),
      operation_(failure.operation_),
      file_name_(failure.file_name_),
      error_code_(failure.error_code_),
      cut_error_code_(cut_error) {}

}  // namespace kvor
