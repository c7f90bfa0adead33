#include "platform/io/file_handle.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/io/io_error.h"
#include "platform/io/win32/file_name.h"

namespace kvor {
namespace {

HANDLE ToHandle(FileHandle::Native native) noexcept {
    return reinterpret_cast<HANDLE>(native);
}

// One call reads or writes at most this much, well inside a DWORD.
constexpr std::size_t kMostPerCall = std::size_t{1} << 30;

// Refuses a device (a console, a serial or printer port) where a file is meant: a report sent
// to one would be lost with a success, an input read from one waits on it. A reserved name is
// refused before it is opened, as opening may already wait; whatever else turns out to be a
// device once open (a "\\.\" name) is refused before a byte moves. The null device stays
// allowed, as /dev/null is on Linux: a report written there is thrown away, as asked.
void RefuseDeviceName(const WindowsFileName& name, const std::string& file_name,
                      FileOperation refusal) {
    if (name.device && !name.null_device) {
        throw IoError(refusal, file_name, ERROR_BAD_FILE_TYPE);
    }
}

void RefuseDevice(const FileHandle& file, const WindowsFileName& name, const std::string& file_name,
                  FileOperation refusal) {
    const DWORD type = ::GetFileType(ToHandle(file.Get()));
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE ||
        (type == FILE_TYPE_CHAR && name.null_device)) {
        return;
    }
    throw IoError(refusal, file_name, ERROR_BAD_FILE_TYPE);
}

// Opens by the name as given (UTF-8, every name that Windows allows, exactly: the ANSI functions
// would map letters outside the code page to look-alikes or "?"), so a relative name is looked
// up in the current folder, and a path of any length opens. The files share reading (and, when
// asked, deletion): others may read them while they are open, nobody may write them, and an
// open fails while someone else already writes the file.
FileHandle Open(const std::string& file_name, DWORD access, DWORD disposition, DWORD flags,
                FileOperation operation, DWORD share = FILE_SHARE_READ) {
    const FileOperation refusal =
        access == GENERIC_READ ? FileOperation::kReadDevice : FileOperation::kWriteDevice;
    const WindowsFileName name = ToWindowsFileName(file_name);
    RefuseDeviceName(name, file_name, refusal);
    const HANDLE handle = ::CreateFileW(name.for_opening.c_str(), access, share, nullptr,
                                        disposition, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
            throw IoError(access == GENERIC_READ ? FileOperation::kShareForReading
                                                 : FileOperation::kShareForWriting,
                          file_name, static_cast<int>(error));
        }
        throw IoError(operation, file_name, static_cast<int>(error));
    }
    FileHandle file(reinterpret_cast<FileHandle::Native>(handle));
    RefuseDevice(file, name, file_name, refusal);
    return file;
}

}  // namespace

int FileHandle::Close() noexcept {
    if (!IsOpen()) {
        return 0;
    }
    return ::CloseHandle(ToHandle(std::exchange(native_, kClosed)))
               ? 0
               : static_cast<int>(::GetLastError());
}

FileHandle OpenSharedForReading(const std::string& file_name) {
    // A directory does not open: without FILE_FLAG_BACKUP_SEMANTICS Windows refuses it.
    return Open(file_name, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                FileOperation::kOpenForReading);
}

FileHandle CreateExclusiveForWriting(const std::string& file_name) {
    // CREATE_ALWAYS empties an existing file only once the sharing check has let us in, so a
    // report that another program holds keeps every byte.
    return Open(file_name, GENERIC_WRITE, CREATE_ALWAYS, 0, FileOperation::kCreate);
}

FileHandle CreateTemporaryForWriting(const std::string& file_name) {
    return Open(file_name, GENERIC_WRITE, CREATE_ALWAYS, 0, FileOperation::kCreate,
                FILE_SHARE_READ | FILE_SHARE_DELETE);
}

std::size_t ReadSome(const FileHandle& file, char* bytes, std::size_t size,
                     const std::string& file_name) {
    DWORD count = 0;
    if (!::ReadFile(ToHandle(file.Get()), bytes, static_cast<DWORD>(std::min(size, kMostPerCall)),
                    &count, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
            return 0;  // the writing end of a pipe closed: the end of the input
        }
        throw IoError(FileOperation::kRead, file_name, static_cast<int>(error));
    }
    return count;
}

std::optional<std::uint64_t> RegularFileSize(const FileHandle& file) noexcept {
    const HANDLE handle = ToHandle(file.Get());
    LARGE_INTEGER size{};
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileSizeEx(handle, &size) ||
        size.QuadPart < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::size_t ReadSomeAt(const FileHandle& file, std::uint64_t offset, char* bytes, std::size_t size,
                       const std::string& file_name) {
    // A handle opened for plain (not overlapped) reading reads at the offset given and waits
    // for the bytes; reads of several threads take their turns.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD count = 0;
    if (!::ReadFile(ToHandle(file.Get()), bytes, static_cast<DWORD>(std::min(size, kMostPerCall)),
                    &count, &at)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF) {
            return 0;
        }
        throw IoError(FileOperation::kRead, file_name, static_cast<int>(error));
    }
    return count;
}

std::size_t WriteSome(const FileHandle& file, const char* bytes, std::size_t size,
                      const std::string& file_name) {
    DWORD count = 0;
    if (!::WriteFile(ToHandle(file.Get()), bytes, static_cast<DWORD>(std::min(size, kMostPerCall)),
                     &count, nullptr)) {
        throw IoError(FileOperation::kWrite, file_name, static_cast<int>(::GetLastError()));
    }
    if (count == 0 && size != 0) {
        // Nothing went out and no error was given: call it what it nearly always is.
        throw IoError(FileOperation::kWrite, file_name, ERROR_DISK_FULL);
    }
    return count;
}

int TakeBack(const FileHandle& file, std::uint64_t bytes) noexcept {
    const HANDLE handle = ToHandle(file.Get());
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        return ERROR_INVALID_FUNCTION;  // a pipe or a console takes nothing back
    }
    LARGE_INTEGER end{};
    if (!::SetFilePointerEx(handle, LARGE_INTEGER{}, &end, FILE_CURRENT)) {
        return static_cast<int>(::GetLastError());
    }
    if (bytes > static_cast<std::uint64_t>(end.QuadPart)) {
        return ERROR_NEGATIVE_SEEK;
    }
    LARGE_INTEGER start{};
    start.QuadPart = end.QuadPart - static_cast<LONGLONG>(bytes);
    if (!::SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) || !::SetEndOfFile(handle)) {
        const DWORD error = ::GetLastError();
        ::SetFilePointerEx(handle, end, nullptr, FILE_BEGIN);
        return static_cast<int>(error);
    }
    return 0;
}

}  // namespace kvor
