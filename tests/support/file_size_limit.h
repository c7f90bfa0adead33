// Test helper: a lowered file-size limit (ulimit -f) for the whole process, undone afterwards.
#pragma once

#if !defined(_WIN32)
#include <sys/resource.h>

#include <csignal>

namespace kvor::test_support {

// Lowers the file-size limit for this process until destruction, with SIGXFSZ at its default
// action (ending the process), as a program starts: the code under test must keep the signal
// from killing it.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        saved_handler_ = std::signal(SIGXFSZ, SIG_DFL);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, saved_handler_);
    }

  private:
    rlimit saved_{};
    void (*saved_handler_)(int) = nullptr;
};

}  // namespace kvor::test_support

#endif
