#include "platform/io/file_size_limit.h"

#if defined(__unix__) || defined(__APPLE__)
#include <signal.h>
#endif

namespace kvor {

void ReportFileSizeLimitAsError() noexcept {
#if defined(SIGXFSZ)
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
#endif
}

}  // namespace kvor
