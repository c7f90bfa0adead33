#include "platform/io/quiet_standard_error.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace kvor {

// The C library's descriptor 2 is what its stderr writes to, and what is set aside; a program
// without a console has none, and then there is nothing to keep quiet.
QuietStandardError::QuietStandardError() noexcept {
    std::fflush(stderr);
    const int null = ::_open("NUL", _O_WRONLY | _O_NOINHERIT);
    if (null < 0) {
        return;
    }
    saved_ = ::_dup(2);
    if (saved_ >= 0 && ::_dup2(null, 2) != 0) {
        ::_close(saved_);
        saved_ = -1;
    }
    ::_close(null);
}

QuietStandardError::~QuietStandardError() {
    if (saved_ < 0) {
        return;
    }
    std::fflush(stderr);
    ::_dup2(saved_, 2);
    ::_close(saved_);
}

}  // namespace kvor
