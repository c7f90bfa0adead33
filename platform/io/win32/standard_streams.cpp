#include "platform/io/standard_streams.h"

#include <windows.h>

#include "platform/io/io_error.h"

namespace kvor {
namespace {

HANDLE StandardHandle(DWORD which, FileOperation opening, FileOperation closed, const char* name) {
    const HANDLE standard = ::GetStdHandle(which);
    if (standard == INVALID_HANDLE_VALUE) {
        throw IoError(opening, name, static_cast<int>(::GetLastError()));
    }
    if (standard == nullptr) {  // a program started without that stream
        throw IoError(closed, name, ERROR_INVALID_HANDLE);
    }
    return standard;
}

// A duplicate, so that closing it leaves the process's own standard handle (and the C library's
// streams on it) alone. Reads and writes go straight to the handle: nothing translates line ends.
FileHandle Duplicate(HANDLE standard, FileOperation opening, const char* name) {
    HANDLE own = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), standard, ::GetCurrentProcess(), &own, 0, FALSE,
                           DUPLICATE_SAME_ACCESS)) {
        throw IoError(opening, name, static_cast<int>(::GetLastError()));
    }
    return FileHandle(reinterpret_cast<FileHandle::Native>(own));
}

// A file redirected to standard input, opened anew with the share mode of OpenSharedForReading,
// at the place where standard input stands. A shell opens a redirected input letting others
// write it, so without this a report named like the input would empty it. The duplicate cannot
// carry that share mode, and a byte-range lock (LockFileEx) would not help: it does not stop an
// open that empties the file. Returns a closed handle where the handle cannot be opened anew
// (Wine cannot for a Unix parent's files); then standard input is read unguarded.
FileHandle ReopenSharedForReading(HANDLE standard) {
    if (::GetFileType(standard) != FILE_TYPE_DISK) {
        return FileHandle();  // pipes and consoles are not shared that way
    }
    const HANDLE reopened =
        ::ReOpenFile(standard, GENERIC_READ, FILE_SHARE_READ, FILE_FLAG_SEQUENTIAL_SCAN);
    if (reopened == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
            throw IoError(FileOperation::kShareForReading, kStandardInputName,
                          static_cast<int>(error));
        }
        return FileHandle();
    }
    FileHandle file(reinterpret_cast<FileHandle::Native>(reopened));
    LARGE_INTEGER position{};
    if (!::SetFilePointerEx(standard, LARGE_INTEGER{}, &position, FILE_CURRENT) ||
        !::SetFilePointerEx(reopened, position, nullptr, FILE_BEGIN)) {
        throw IoError(FileOperation::kOpenForReading, kStandardInputName,
                      static_cast<int>(::GetLastError()));
    }
    return file;
}

}  // namespace

FileHandle StandardInput() {
    const HANDLE standard = StandardHandle(STD_INPUT_HANDLE, FileOperation::kOpenForReading,
                                           FileOperation::kReadClosed, kStandardInputName);
    if (FileHandle reopened = ReopenSharedForReading(standard); reopened.IsOpen()) {
        return reopened;
    }
    return Duplicate(standard, FileOperation::kOpenForReading, kStandardInputName);
}

// A file redirected to standard output is not opened anew: the shell's own handle writes it,
// so a share mode that refuses other writers would refuse that handle too. A run whose output
// file is its input fails all the same, when the input is opened and finds a writer there.
FileHandle StandardOutput() {
    return Duplicate(StandardHandle(STD_OUTPUT_HANDLE, FileOperation::kCreate,
                                    FileOperation::kWriteClosed, kStandardOutputName),
                     FileOperation::kCreate, kStandardOutputName);
}

}  // namespace kvor
