#include "platform/io/standard_streams.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/io/file_size_limit.h"
#include "platform/io/io_error.h"

namespace kvor {
namespace {

// A duplicate, so that closing it leaves the process's own descriptor (and the C library's
// streams on it) alone. A stream that the program was started without is `closed`.
FileHandle Duplicate(int descriptor, FileOperation opening, FileOperation closed,
                     const char* name) {
    FileHandle file(::fcntl(descriptor, F_DUPFD_CLOEXEC, 0));
    if (!file.IsOpen()) {
        throw IoError(errno == EBADF ? closed : opening, name, errno);
    }
    return file;
}

// Locks a regular file the way the named files are locked: the locks belong to the open file,
// so a run whose report is its own input fails before it writes.
void LockRegularFile(const FileHandle& file, int mode, FileOperation opening, FileOperation sharing,
                     const char* name) {
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        throw IoError(opening, name, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return;  // pipes, terminals and devices are not shared that way
    }
    while (::flock(file.Get(), mode | LOCK_NB) != 0) {
        if (errno != EINTR) {
            throw IoError(sharing, name, errno);
        }
    }
}

}  // namespace

FileHandle StandardInput() {
    FileHandle file = Duplicate(STDIN_FILENO, FileOperation::kOpenForReading,
                                FileOperation::kReadClosed, kStandardInputName);
    LockRegularFile(file, LOCK_SH, FileOperation::kOpenForReading, FileOperation::kShareForReading,
                    kStandardInputName);
    return file;
}

FileHandle StandardOutput() {
    FileHandle file = Duplicate(STDOUT_FILENO, FileOperation::kCreate, FileOperation::kWriteClosed,
                                kStandardOutputName);
    LockRegularFile(file, LOCK_EX, FileOperation::kCreate, FileOperation::kShareForWriting,
                    kStandardOutputName);
    ReportFileSizeLimitAsError();  // as for named files: a full file is a write error
    return file;
}

}  // namespace kvor
