#include "platform/io/text_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvor {
namespace {

// The last `byte` among bytes[0, size), or nullptr. Looks 16 bytes at a time from the end: a
// report's part that holds no line end at all (a long line going out in pieces) is looked
// through whole.
const char* LastOf(const char* bytes, std::size_t size, char byte) noexcept {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(byte);
    for (; size >= 16; size -= 16) {
        const __m128i look = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + size - 16));
        if (const auto found =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(look, wanted)));
            found != 0) {
            return bytes + size - 16 + (std::bit_width(found) - 1);
        }
    }
#endif
    while (size > 0) {
        if (bytes[--size] == byte) {
            return bytes + size;
        }
    }
    return nullptr;
}

// Where the last whole `line_end` (one or two bytes) among bytes[0, size) ends, or nullptr.
const char* EndOfLastLineEnd(const char* bytes, std::size_t size,
                             std::string_view line_end) noexcept {
    for (const char* at; (at = LastOf(bytes, size, line_end[0])) != nullptr;
         size = static_cast<std::size_t>(at - bytes)) {
        const std::size_t after = static_cast<std::size_t>(at - bytes) + 1;
        if (line_end.size() == 1) {
            return at + 1;
        }
        if (after < size && bytes[after] == line_end[1]) {
            return at + 2;
        }
    }
    return nullptr;
}

}  // namespace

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
    } catch (...) {
        // Whoever needs to know calls Close(); a destructor has no one to tell.
    }
    StopHelper();
}

void TextWriter::KeepWholeLines(std::string_view line_end) {
    line_end_ = line_end.substr(0, 2);
}

void TextWriter::WriteOut(const char* bytes, std::size_t size, std::size_t& written) {
    while (written < size) {
        written += WriteSome(file_, bytes + written, size - written, file_name_);
    }
}

void TextWriter::Filed(const char* bytes, std::size_t size) noexcept {
    if (size == 0) {
        return;
    }
    if (!line_end_.empty()) {
        if (const char* const end = EndOfLastLineEnd(bytes, size, line_end_)) {
            whole_ = filed_ + static_cast<std::size_t>(end - bytes);
        } else if (line_end_.size() == 2 && filed_ != 0 && last_filed_ == line_end_[0] &&
                   bytes[0] == line_end_[1]) {
            whole_ = filed_ + 1;  // the line end began in the bytes before
        }
        last_filed_ = bytes[size - 1];
    }
    filed_ += size;
}

std::exception_ptr TextWriter::Fail(std::exception_ptr failure) {
    used_ = 0;
    handed_ = filed_;
    failure_ = failure;
    if (!line_end_.empty() && filed_ > whole_) {
        if (const int cut_error = kvor::TakeBack(file_, filed_ - whole_); cut_error != 0) {
            try {
                std::rethrow_exception(failure);
            } catch (const IoError& error) {
                failure_ = std::make_exception_ptr(IoError(error, file_name_, cut_error));
            } catch (...) {
                // Another kind of failure cannot carry the note; it is told as it is.
            }
        } else {
            filed_ = handed_ = whole_;
        }
    }
    return failure_;
}

void TextWriter::ThrowIfFailed() const {
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

void TextWriter::FileInCaller(const char* bytes, std::size_t size) {
    std::size_t written = 0;
    try {
        WriteOut(bytes, size, written);
    } catch (...) {
        Filed(bytes, written);
        failed_note_ = note_;
        std::rethrow_exception(Fail(std::current_exception()));
    }
    Filed(bytes, written);
    handed_ = filed_;
}

void TextWriter::FlushInCaller() {
    ThrowIfFailed();
    if (used_ == 0 || !file_.IsOpen()) {
        return;
    }
    FileInCaller(buffer_.get(), used_);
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
        std::exception_ptr failure;
        try {
            WriteOut(spare_.get(), job_size_, written);
        } catch (...) {
            // Whatever it is (an IoError, or no memory to describe one), the caller hears of it.
            failure = std::current_exception();
        }
        lock.lock();
        job_written_ = written;
        job_failure_ = std::move(failure);
        busy_ = false;
        wake_.notify_all();
    }
}

std::exception_ptr TextWriter::WaitForHelper() {
    if (!helper_.joinable()) {
        return nullptr;
    }
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return !busy_; });
    Filed(spare_.get(), std::exchange(job_written_, 0));
    if (!job_failure_) {
        return nullptr;
    }
    // As if the write had failed when the buffer was handed over: what came after is dropped.
    failed_note_ = job_note_;
    return Fail(std::exchange(job_failure_, nullptr));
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
    ThrowIfFailed();
    if (used_ != 0 && file_.IsOpen()) {
        HandToHelper();
    }
}

void TextWriter::Drain() {
    if (const std::exception_ptr failure = WaitForHelper()) {
        std::rethrow_exception(failure);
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
        FileInCaller(bytes.data(), bytes.size());
        return;
    }
    std::memcpy(buffer_.get(), bytes.data(), bytes.size());
    used_ = bytes.size();
}

int TextWriter::CutBack(std::uint64_t position) {
    WaitForHelper();  // the caller has seen any failure already (Drain)
    if (position >= filed_) {
        // Everything to keep past the file's end is still in the buffer.
        used_ = static_cast<std::size_t>(std::min<std::uint64_t>(used_, position - filed_));
        return 0;
    }
    used_ = 0;
    handed_ = filed_;
    if (const int error = kvor::TakeBack(file_, filed_ - position); error != 0) {
        return error;
    }
    filed_ = handed_ = whole_ = position;
    return 0;
}

void TextWriter::Close() {
    if (!file_.IsOpen()) {
        StopHelper();
        ThrowIfFailed();
        return;
    }
    std::exception_ptr failed = WaitForHelper();
    StopHelper();  // from here on every write is the caller's
    if (!failed) {
        try {
            FlushInCaller();
        } catch (...) {
            failed = std::current_exception();
        }
    }
    const int close_error = file_.Close();
    if (failed) {
        std::rethrow_exception(failed);
    }
    if (close_error != 0) {
        throw IoError(FileOperation::kClose, file_name_, close_error);
    }
}

}  // namespace kvor
