#include "platform/io/console_message.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/io/io_error.h"
#include "platform/io/standard_streams.h"

namespace kvor {
namespace {

// Writes `text` to the stream; returns 0, or the system's error code.
int Write(MessageStream stream, std::string_view text) {
    std::FILE* const file = stream == MessageStream::kOutput ? stdout : stderr;
    errno = 0;
    const bool whole = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fflush(file) == 0 && whole) {
        return 0;
    }
    const int error = errno != 0 ? errno : EIO;
    std::clearerr(file);
    return error;
}

}  // namespace

void WriteMessage(MessageStream stream, std::string_view text) {
    Write(stream, text);
}

void WriteResult(MessageStream stream, std::string_view text) {
    const int error = Write(stream, text);
    if (error == 0) {
        return;
    }
    const int descriptor = stream == MessageStream::kOutput ? STDOUT_FILENO : STDERR_FILENO;
    const char* const name =
        stream == MessageStream::kOutput ? kStandardOutputName : kStandardErrorName;
    const bool closed = error == EBADF && ::fcntl(descriptor, F_GETFD) == -1;
    throw IoError(closed ? FileOperation::kWriteClosed : FileOperation::kWrite, name, error);
}

}  // namespace kvor
