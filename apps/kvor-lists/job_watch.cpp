#include "apps/kvor-lists/job_watch.h"

#include <filesystem>
#include <system_error>

namespace kvor::lists_window {
namespace {

// The size of a file named in UTF-8 (on Windows by its wide name, as std::filesystem opens a
// char8_t path); 0 when it cannot be had, and the reading says why.
std::uint64_t SizeOf(const std::string& name) {
    const std::u8string utf8(name.begin(), name.end());
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(utf8), error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

// A row stands for an entry's line of a plain list: 13 digits and CR LF.
constexpr std::uint64_t kRowBytes = 15;

}  // namespace

JobWatch::JobWatch(const std::vector<std::string>& inputs, std::stop_token stop,
                   const std::function<void(JobProgress)>& progress)
    : stop_(std::move(stop)), progress_(progress) {
    for (const std::string& input : inputs) {
        inputs_ += SizeOf(input);
    }
    now_.total = 4 * inputs_;
    CheckStop();
    Tell();
}

void JobWatch::CheckStop() const {
    if (stop_.stop_requested()) {
        throw JobCancelled();
    }
}

void JobWatch::Read(std::uint64_t bytes) {
    read_ = std::min(inputs_, read_ + bytes);
    Tell();
    CheckStop();
}

void JobWatch::Wrote() {
    written_ = std::min(inputs_, written_ + kRowBytes);
    Tell();
    CheckStop();
}

void JobWatch::Finish() {
    finished_ = true;
    Tell();
}

void JobWatch::Tell() {
    now_.done = finished_ ? now_.total : 2 * read_ + written_;
    if (progress_) {
        progress_(now_);
    }
}

}  // namespace kvor::lists_window
