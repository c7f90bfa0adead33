#include "platform/text_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kvor {

TextWriter::TextWriter(std::string file_name, std::size_t buffer_size, Writing writing)
    : file_name_(std::move(file_name)),
      file_(CreateExclusiveForWriting(file_name_)),
      capacity_(std::max<std::size_t>(buffer_size, 1)),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {
    Start(writing);
}

TextWriter::TextWriter(FileHandle file, std::string file_name, std::size_t buffer_size,
                       Writing writing)
    : file_name_(std::move(file_name)),
      file_(std::move(file)),
      capacity_(std::max<std::size_t>(buffer_size, 1)),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {
    Start(writing);
}

void TextWriter::Start(Writing writing) {
    if (writing == Writing::kInBackground) {
        spare_ = std::make_unique_for_overwrite<char[]>(capacity_);
        helper_ = std::thread([this] { HelperLoop(); });
    }
}

TextWriter::~TextWriter() {
    try {
        Close();
    } catch (const IoError&) {
        // Whoever needs to know calls Close(); a destructor has no one to tell.
    }
    StopHelper();
}

void TextWriter::WriteOut(const char* bytes, std::size_t size, std::size_t& written) {
    while (written < size) {
        written += WriteSome(file_, bytes + written, size - written, file_name_);
    }
}

void TextWriter::FileInCaller(const char* bytes, std::size_t size, std::size_t& written) {
    try {
        WriteOut(bytes, size, written);
    } catch (const IoError&) {
        filed_ += written;
        handed_ = filed_;
        failed_note_ = note_;
        throw;
    }
    filed_ += written;
    handed_ = filed_;
}

void TextWriter::FlushInCaller() {
    if (used_ == 0 || !file_.IsOpen()) {
        return;
    }
    std::size_t written = 0;
    try {
        FileInCaller(buffer_.get(), used_, written);
    } catch (const IoError&) {
        // Keep what did not go out, so that a later Close() can try again.
        std::memmove(buffer_.get(), buffer_.get() + written, used_ - written);
        used_ -= written;
        throw;
    }
    used_ = 0;
}

void TextWriter::HelperLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return busy_ || stopping_; });
        if (!busy_) {
            return;
        }
        lock.unlock();
        std::size_t written = 0;
        std::optional<IoError> error;
        try {
            WriteOut(spare_.get(), job_size_, written);
        } catch (const IoError& failure) {
            error = failure;
        }
        lock.lock();
        job_written_ = written;
        job_error_ = std::move(error);
        busy_ = false;
        wake_.notify_all();
    }
}

std::optional<IoError> TextWriter::WaitForHelper() noexcept {
    if (!helper_.joinable()) {
        return std::nullopt;
    }
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return !busy_; });
    const std::size_t written = std::exchange(job_written_, 0);
    filed_ += written;
    if (!job_error_) {
        return std::nullopt;
    }
    std::optional<IoError> error = std::exchange(job_error_, std::nullopt);
    // As if the write had failed when the buffer was handed over: what came after is dropped,
    // and the rest of the failed buffer waits for Close() to try it once more.
    const std::size_t rest = job_size_ - written;
    std::memcpy(buffer_.get(), spare_.get() + written, rest);
    used_ = rest;
    handed_ = filed_;
    failed_note_ = job_note_;
    return error;
}

void TextWriter::HandToHelper() {
    std::swap(buffer_, spare_);
    {
        const std::lock_guard lock(mutex_);
        job_size_ = used_;
        job_note_ = note_;
        busy_ = true;
    }
    wake_.notify_all();
    handed_ += used_;
    used_ = 0;
}

void TextWriter::StopHelper() noexcept {
    if (!helper_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    helper_.join();
}

void TextWriter::Flush() {
    if (!helper_.joinable()) {
        FlushInCaller();
        return;
    }
    Drain();
    if (used_ != 0 && file_.IsOpen()) {
        HandToHelper();
    }
}

void TextWriter::Drain() {
    if (std::optional<IoError> error = WaitForHelper()) {
        throw *error;
    }
}

void TextWriter::Write(std::string_view bytes) {
    const std::size_t room = capacity_ - used_;
    if (bytes.size() <= room) {
        std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
        return;
    }
    if (helper_.joinable()) {
        // Through the buffers, so that the file gets every byte in order.
        while (!bytes.empty()) {
            if (used_ == capacity_) {
                Flush();
            }
            const std::size_t size = std::min(bytes.size(), capacity_ - used_);
            std::memcpy(buffer_.get() + used_, bytes.data(), size);
            used_ += size;
            bytes.remove_prefix(size);
        }
        return;
    }
    // Fill the buffer first, so the file receives whole buffers while it can.
    std::memcpy(buffer_.get() + used_, bytes.data(), room);
    used_ += room;
    bytes.remove_prefix(room);
    FlushInCaller();
    if (bytes.size() >= capacity_) {
        std::size_t written = 0;
        FileInCaller(bytes.data(), bytes.size(), written);
        return;
    }
    std::memcpy(buffer_.get(), bytes.data(), bytes.size());
    used_ = bytes.size();
}

void TextWriter::CutBack(std::uint64_t position) noexcept {
    WaitForHelper();  // the caller has seen any failure already (Drain)
    if (position >= filed_) {
        // Everything to keep past the file's end is still in the buffer.
        used_ = static_cast<std::size_t>(std::min<std::uint64_t>(used_, position - filed_));
        return;
    }
    used_ = 0;
    kvor::CutBack(file_, position);
    filed_ = position;
    handed_ = position;
}

void TextWriter::Close() {
    if (!file_.IsOpen()) {
        StopHelper();
        return;
    }
    std::optional<IoError> failed = WaitForHelper();
    StopHelper();  // from here on every write is the caller's
    try {
        FlushInCaller();  // after a failed background write: its rest, tried once more
    } catch (const IoError& error) {
        if (!failed) {
            failed = error;
        }
    }
    const int close_error = file_.Close();
    if (failed) {
        throw *failed;
    }
    if (close_error != 0) {
        throw IoError(FileOperation::kClose, file_name_, close_error);
    }
}

}  // namespace kvor
