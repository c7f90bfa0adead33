#include "platform/io/text_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kvor {

TextWriter::TextWriter(std::string file_name, std::size_t buffer_size, Writing writing)
    // A copy of the name: the order in which the arguments are worked out is not fixed.
    : TextWriter(CreateExclusiveForWriting(file_name), file_name, buffer_size, writing) {}

TextWriter::TextWriter(FileHandle file, std::string file_name, std::size_t buffer_size,
                       Writing writing)
    : file_name_(std::move(file_name)),
      file_(std::move(file)),
      capacity_(std::max<std::size_t>(buffer_size, 1)),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {
    if (writing == Writing::kInBackground) {
        helper_.emplace(capacity_,
                        [this](const char* bytes, std::size_t size, std::size_t& written) {
                            WriteAll(bytes, size, written);
                        });
    }
}

TextWriter::~TextWriter() {
    try {
        Close();
    } catch (...) {
        // Whoever needs to know calls Close(); a destructor has no one to tell.
    }
}

void TextWriter::WriteAll(const char* bytes, std::size_t size, std::size_t& written) {
    while (written < size) {
        written += WriteSome(file_, bytes + written, size - written, file_name_);
    }
}

void TextWriter::Filed(std::string_view bytes) noexcept {
    whole_lines_.Filed(filed_, bytes);
    filed_ += bytes.size();
}

void TextWriter::WriteOut(const char* bytes, std::size_t size) {
    std::size_t written = 0;
    try {
        WriteAll(bytes, size, written);
    } catch (...) {
        Filed({bytes, written});
        std::rethrow_exception(Fail(std::current_exception()));
    }
    Filed({bytes, size});
    handed_ = filed_;
}

std::exception_ptr TextWriter::Fail(std::exception_ptr failure) {
    used_ = 0;
    handed_ = filed_;
    failure_ = failure;
    const std::uint64_t whole = whole_lines_.End();
    if (whole_lines_.Following() && filed_ > whole) {
        if (const int cut_error = kvor::TakeBack(file_, filed_ - whole); cut_error != 0) {
            try {
                std::rethrow_exception(failure);
            } catch (const IoError& error) {
                failure_ = std::make_exception_ptr(IoError(error, file_name_, cut_error));
            } catch (...) {
                // Another kind of failure cannot say the cut failed; it is told as it is.
            }
        } else {
            filed_ = handed_ = whole;
        }
    }
    return failure_;
}

void TextWriter::ThrowIfFailed() const {
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

std::exception_ptr TextWriter::WaitForHelper() {
    if (!helper_) {
        return nullptr;
    }
    const WritingThread::Done done = helper_->Wait();
    Filed({done.bytes, done.written});
    if (!done.failure) {
        return nullptr;
    }
    // As if the write had failed when the buffer was handed over: what came after is dropped.
    return Fail(done.failure);
}

void TextWriter::FlushInCaller() {
    ThrowIfFailed();
    if (used_ == 0 || !file_.IsOpen()) {
        return;
    }
    WriteOut(buffer_.get(), used_);
    used_ = 0;
}

void TextWriter::Flush() {
    if (!helper_) {
        FlushInCaller();
        return;
    }
    Drain();
    ThrowIfFailed();
    if (used_ != 0 && file_.IsOpen()) {
        helper_->Hand(buffer_, used_);
        handed_ += used_;
        used_ = 0;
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
    if (helper_) {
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
        WriteOut(bytes.data(), bytes.size());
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
    filed_ = handed_ = position;
    whole_lines_.CutTo(position);
    return 0;
}

void TextWriter::Close() {
    if (!file_.IsOpen()) {
        helper_.reset();
        ThrowIfFailed();
        return;
    }
    std::exception_ptr failed = WaitForHelper();
    helper_.reset();  // from here on every write is the caller's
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
