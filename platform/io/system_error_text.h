// The operating system's own words for one of its error codes.
#pragma once

#include <string>

namespace kvor {

// The text the system gives for `error_code` (an errno value on POSIX, a GetLastError() value
// on Windows), without a full stop or line end at its end; in UTF-8 on Windows.
std::string SystemErrorText(int error_code);

}  // namespace kvor
