#include "platform/standard_streams.h"

#include <windows.h>

#include "platform/io_error.h"

namespace kvor {
namespace {

// A duplicate, so that closing it leaves the process's own standard handle (and the C library's
// streams on it) alone. The share modes of a redirected file were set by whoever opened it.
FileHandle Duplicate(DWORD which, FileOperation opening, const char* name) {
    const HANDLE standard = ::GetStdHandle(which);
    if (standard == INVALID_HANDLE_VALUE) {
        throw IoError(opening, name, static_cast<int>(::GetLastError()));
    }
    if (standard == nullptr) {  // a program started without that stream
        throw IoError(opening, name, ERROR_INVALID_HANDLE);
    }
    HANDLE own = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), standard, ::GetCurrentProcess(), &own, 0, FALSE,
                           DUPLICATE_SAME_ACCESS)) {
        throw IoError(opening, name, static_cast<int>(::GetLastError()));
    }
    return FileHandle(reinterpret_cast<FileHandle::Native>(own));
}

}  // namespace

FileHandle StandardInput() {
    return Duplicate(STD_INPUT_HANDLE, FileOperation::kOpenForReading, kStandardInputName);
}

FileHandle StandardOutput() {
    return Duplicate(STD_OUTPUT_HANDLE, FileOperation::kCreate, kStandardOutputName);
}

}  // namespace kvor
