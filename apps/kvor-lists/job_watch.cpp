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

}  // namespace

JobWatch::JobWatch(const std::vector<std::string>& inputs, std::stop_token stop,
                   const std::function<void(JobProgress)>& progress)
    : stop_(std::move(stop)), progress_(progress) {
    for (const std::string& input : inputs) {
        now_.total += SizeOf(input);
    }
    CheckStop();
    Tell();
}

void JobWatch::CheckStop() const {
    if (stop_.stop_requested()) {
        throw JobCancelled();
    }
}

void JobWatch::Read(std::uint64_t bytes) {
    now_.done = std::min(now_.total, now_.done + bytes);
    Tell();
    CheckStop();
}

void JobWatch::Finish() {
    now_.done = now_.total;
    Tell();
}

void JobWatch::Tell() {
    if (progress_) {
        progress_(now_);
    }
}

}  // namespace kvor::lists_window
