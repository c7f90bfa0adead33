/*
 * Words the messages for files and lines that a list operation has to refuse. DescribeIoError
 * picks a sentence by the failed operation and, where the system's cause matters, ends it with
 * Reason; LineTooLong builds a finished ListError for its caller to throw. Both put the file's
 * name through Quoted, so names look alike in the messages.
 */
#include "lists/list_error.h"

#include <cerrno>

#include "platform/io/system_error_text.h"
#include "platform/io/visible_text.h"

namespace kvor::lists {
namespace {

// The system's words, as the rest of a sentence: "No such file or directory" reads
// "no such file or directory".
std::string Reason(int error_code) {
#if !defined(_WIN32)
    // A missing file gets this shorter wording; on Windows the system's own text is used for it.
    if (error_code == ENOENT) {
        return "no such file";
    }
#endif
    std::string text = SystemErrorText(error_code);
    // Two capitals at the start suggest an abbreviation, which keeps its case; "Permission denied"
    // becomes "permission denied". The size test keeps a one-letter text from being read past its
    // end.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' &&
        (text.size() < 2 || !(text[1] >= 'A' && text[1] <= 'Z'))) {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::string Quoted(const std::string& file_name) {
    // Appended piece by piece: GCC 12 takes "\"" + text + "\"" for an overlapping copy.
    const std::string visible = VisibleName(file_name);
    std::string quoted;
    quoted.reserve(visible.size() + 2);
    quoted += '"';
    quoted += visible;
    quoted += '"';
    return quoted;
}

ListError LineTooLong(const std::string& file_name, std::uint64_t line, std::size_t limit, bool row,
                      std::uint64_t quote_line) {
    constexpr std::size_t kMebibyte = std::size_t{1} << 20;
    // Only whole mebibytes are shortened: 1048576 gives "1 MiB", while 1572864 stays "1572864
    // bytes".
    const std::string size = limit % kMebibyte == 0 ? std::to_string(limit / kMebibyte) + " MiB"
                                                    : std::to_string(limit) + " bytes";
    std::string message = "cannot read " + Quoted(file_name) + ": line " + std::to_string(line) +
                          " is too long to be " + (row ? "a row" : "an entry") +
                          " of a list (over " + size + ")";
    // Zero means that no open quote is to blame, and the message ends with the size.
    if (quote_line != 0) {
        message +=
            ": the quote opened on line " + std::to_string(quote_line) + " is not closed within it";
    }
    return ListError(message);
}

std::string DescribeIoError(const IoError& error) {
    const std::string name = Quoted(error.FileName());
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out an operation added later but not handled here.
    switch (error.Operation()) {
        case FileOperation::kOpenForReading:
        case FileOperation::kRead:
            return "cannot read " + name + ": " + Reason(error.ErrorCode());
        case FileOperation::kShareForReading:
            return "cannot read " + name + ": another program holds it";
        case FileOperation::kReadClosed:
            return "cannot read " + name + ": it is closed";
        case FileOperation::kReadDevice:
            return "cannot read " + name + ": it is a device, not a file";
        case FileOperation::kWriteClosed:
            return "cannot write " + name + ": it is closed";
        case FileOperation::kWriteDevice:
            return "cannot write " + name + ": it is a device, not a file";
        case FileOperation::kCreate:
        case FileOperation::kWrite:
        case FileOperation::kClose:
            return "cannot write " + name + ": " + Reason(error.ErrorCode());
        case FileOperation::kShareForWriting:
            return "cannot write " + name + ": another program uses it";
        case FileOperation::kWriteOverInput:
            return "cannot write the result to " + name + ": it is an input";
        case FileOperation::kSummaryOverReport:  // kvor-batch's own refusals
        case FileOperation::kSummaryOverInput:
            break;
    }
    // Reached by the operations that break out above: their message is the exception's own text.
    return error.what();
}

}  // namespace kvor::lists
