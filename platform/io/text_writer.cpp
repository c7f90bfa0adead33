#include "platform/io/text_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kvor {

TextWriter::TextWriter(std::string file_name, std::size_t buffer_size)
    : file_name_(std::move(file_name)),
      file_(CreateExclusiveForWriting(file_name_)),
      capacity_(std::max<std::size_t>(buffer_size, 1)),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {}

TextWriter::TextWriter(FileHandle file, std::string file_name, std::size_t buffer_size)
    : file_name_(std::move(file_name)),
      file_(std::move(file)),
      capacity_(std::max<std::size_t>(buffer_size, 1)),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {}

TextWriter::~TextWriter() {
    try {
        Close();
    } catch (...) {
        // Whoever needs to know calls Close(); a destructor has no one to tell.
    }
}

void TextWriter::WriteOut(const char* bytes, std::size_t size) {
    std::size_t written = 0;
    try {
        while (written < size) {
            written += WriteSome(file_, bytes + written, size - written, file_name_);
        }
    } catch (...) {
        whole_lines_.Filed(filed_, {bytes, written});
        filed_ += written;
        std::rethrow_exception(Fail());
    }
    whole_lines_.Filed(filed_, {bytes, size});
    filed_ += size;
}

std::exception_ptr TextWriter::Fail() {
    used_ = 0;
    failure_ = std::current_exception();
    const std::uint64_t whole = whole_lines_.End();
    if (whole_lines_.Following() && filed_ > whole) {
        if (const int cut_error = kvor::TakeBack(file_, filed_ - whole); cut_error != 0) {
            try {
                throw;
            } catch (const IoError& error) {
                failure_ = std::make_exception_ptr(IoError(error, file_name_, cut_error));
            } catch (...) {
                // Another kind of failure cannot say the cut failed; it is told as it is.
            }
        } else {
            filed_ = whole;
        }
    }
    return failure_;
}

void TextWriter::ThrowIfFailed() const {
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

void TextWriter::Flush() {
    ThrowIfFailed();
    if (used_ == 0 || !file_.IsOpen()) {
        return;
    }
    WriteOut(buffer_.get(), used_);
    used_ = 0;
}

void TextWriter::Write(std::string_view bytes) {
    const std::size_t room = capacity_ - used_;
    if (bytes.size() <= room) {
        std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
        return;
    }
    // Fill the buffer first, so the file receives whole buffers while it can.
    std::memcpy(buffer_.get() + used_, bytes.data(), room);
    used_ += room;
    bytes.remove_prefix(room);
    Flush();
    if (bytes.size() >= capacity_) {
        WriteOut(bytes.data(), bytes.size());
        return;
    }
    std::memcpy(buffer_.get(), bytes.data(), bytes.size());
    used_ = bytes.size();
}

int TextWriter::CutBack(std::uint64_t position) {
    if (position >= filed_) {
        // Everything to keep past the file's end is still in the buffer.
        used_ = static_cast<std::size_t>(std::min<std::uint64_t>(used_, position - filed_));
        return 0;
    }
    used_ = 0;
    if (const int error = kvor::TakeBack(file_, filed_ - position); error != 0) {
        return error;
    }
    filed_ = position;
    whole_lines_.CutTo(position);
    return 0;
}

void TextWriter::Close() {
    if (!file_.IsOpen()) {
        ThrowIfFailed();
        return;
    }
    std::exception_ptr failed;
    try {
        Flush();
    } catch (...) {
        failed = std::current_exception();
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
