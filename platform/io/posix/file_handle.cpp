#include "platform/io/file_handle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/io/file_size_limit.h"
#include "platform/io/io_error.h"

namespace kvor {
namespace {

// Locks with flock: its locks belong to the open file, so two opens of the same file in one
// process exclude each other as two programs would.
void Lock(const FileHandle& file, int mode, FileOperation sharing, const std::string& file_name) {
    while (::flock(file.Get(), mode | LOCK_NB) != 0) {
        if (errno != EINTR) {
            throw IoError(sharing, file_name, errno);
        }
    }
}

// `descriptor`, moved above the standard streams' numbers. A program started without one of
// them would otherwise open a file in its place, and what it then writes to that stream (the
// summary) would go into the file. Keeps errno of a failed move.
FileHandle AboveStandardStreams(int descriptor) {
    if (descriptor < 0 || descriptor > STDERR_FILENO) {
        return FileHandle(descriptor);
    }
    const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return FileHandle(moved);
}

}  // namespace

int FileHandle::Close() noexcept {
    if (!IsOpen()) {
        return 0;
    }
    // Not retried on EINTR: Linux releases the descriptor even then.
    const int result = ::close(std::exchange(native_, kClosed));
    return result == 0 || errno == EINTR ? 0 : errno;
}

FileHandle OpenSharedForReading(const std::string& file_name) {
    FileHandle file(
        AboveStandardStreams(::open(file_name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)));
    if (!file.IsOpen()) {
        throw IoError(FileOperation::kOpenForReading, file_name, errno);
    }
    // Linux opens a directory for reading and fails only at the first read; refuse it here,
    // before anything else is touched.
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        throw IoError(FileOperation::kOpenForReading, file_name, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        throw IoError(FileOperation::kOpenForReading, file_name, EISDIR);
    }
    Lock(file, LOCK_SH, FileOperation::kShareForReading, file_name);
    return file;
}

FileHandle CreateExclusiveForWriting(const std::string& file_name) {
    ReportFileSizeLimitAsError();
    // No O_TRUNC: the file may be emptied only once the lock is ours.
    FileHandle file(AboveStandardStreams(
        ::open(file_name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666)));
    if (!file.IsOpen()) {
        throw IoError(FileOperation::kCreate, file_name, errno);
    }
    Lock(file, LOCK_EX, FileOperation::kShareForWriting, file_name);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        throw IoError(FileOperation::kCreate, file_name, errno);
    }
    // Devices such as /dev/null cannot be truncated and need not be.
    if (S_ISREG(status.st_mode) && ::ftruncate(file.Get(), 0) != 0) {
        throw IoError(FileOperation::kCreate, file_name, errno);
    }
    return file;
}

FileHandle CreateTemporaryForWriting(const std::string& file_name) {
    return CreateExclusiveForWriting(file_name);  // an open file is removed all the same
}

std::size_t ReadSome(const FileHandle& file, char* bytes, std::size_t size,
                     const std::string& file_name) {
    for (;;) {
        const ssize_t count = ::read(file.Get(), bytes, size);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            throw IoError(FileOperation::kRead, file_name, errno);
        }
    }
}

std::optional<std::uint64_t> RegularFileSize(const FileHandle& file) noexcept {
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t ReadSomeAt(const FileHandle& file, std::uint64_t offset, char* bytes, std::size_t size,
                       const std::string& file_name) {
    for (;;) {
        const ssize_t count = ::pread(file.Get(), bytes, size, static_cast<off_t>(offset));
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            throw IoError(FileOperation::kRead, file_name, errno);
        }
    }
}

std::size_t WriteSome(const FileHandle& file, const char* bytes, std::size_t size,
                      const std::string& file_name) {
    for (;;) {
        const ssize_t count = ::write(file.Get(), bytes, size);
        if (count > 0 || (count == 0 && size == 0)) {
            return static_cast<std::size_t>(count);
        }
        if (count == 0) {
            // Nothing went out and no error was given: call it what it nearly always is, as the
            // Windows side does, rather than ask again for ever.
            throw IoError(FileOperation::kWrite, file_name, ENOSPC);
        }
        if (errno != EINTR) {
            throw IoError(FileOperation::kWrite, file_name, errno);
        }
    }
}

int TakeBack(const FileHandle& file, std::uint64_t bytes) noexcept {
    // Where writing stands is the end of what was written, also in append mode.
    const off_t end = ::lseek(file.Get(), 0, SEEK_CUR);
    if (end < 0) {
        return errno;  // ESPIPE: a pipe or a terminal
    }
    if (bytes > static_cast<std::uint64_t>(end)) {
        return EINVAL;
    }
    const off_t start = end - static_cast<off_t>(bytes);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        return errno;
    }
    if (!S_ISREG(status.st_mode)) {
        return EINVAL;  // a device takes nothing back, whatever lseek says
    }
    if (::ftruncate(file.Get(), start) != 0) {
        return errno;
    }
    return ::lseek(file.Get(), start, SEEK_SET) < 0 ? errno : 0;
}

}  // namespace kvor
