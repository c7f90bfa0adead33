// The system's error codes that file tests expect, named by what went wrong: errno values on
// POSIX, GetLastError() values on Windows.
#pragma once

#if defined(_WIN32)
#include <winerror.h>
#else
#include <cerrno>
#endif

namespace kvor::test_support {

#if defined(_WIN32)
inline constexpr int kNoSuchFile = ERROR_FILE_NOT_FOUND;
inline constexpr int kIsAFolder = ERROR_ACCESS_DENIED;  // Windows opens no folder as a file
inline constexpr int kHeldByAnother = ERROR_SHARING_VIOLATION;
inline constexpr int kReadOnly = ERROR_ACCESS_DENIED;
#else
inline constexpr int kNoSuchFile = ENOENT;
inline constexpr int kIsAFolder = EISDIR;
inline constexpr int kHeldByAnother = EWOULDBLOCK;  // the other's lock
inline constexpr int kReadOnly = EACCES;
#endif

}  // namespace kvor::test_support
