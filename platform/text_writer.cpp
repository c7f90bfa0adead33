#include "platform/text_writer.h"

#include <algorithm>
#include <cstring>

#include "platform/io_error.h"

namespace kvor {

TextWriter::TextWriter(std::string file_name, std::size_t buffer_size)
    : file_name_(std::move(file_name)),
      file_(CreateExclusiveForWriting(file_name_)),
      capacity_(std::max<std::size_t>(buffer_size, 1)),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {}

TextWriter::~TextWriter() {
    try {
        Close();
    } catch (const IoError&) {
        // Whoever needs to know calls Close(); a destructor has no one to tell.
    }
}

void TextWriter::WriteOut(const char* bytes, std::size_t size, std::size_t& written) {
    while (written < size) {
        written += WriteSome(file_, bytes + written, size - written, file_name_);
    }
}

void TextWriter::Flush() {
    if (used_ == 0 || !file_.IsOpen()) {
        return;
    }
    std::size_t written = 0;
    try {
        WriteOut(buffer_.get(), used_, written);
    } catch (const IoError&) {
        // Keep what did not go out, so that a later Close() can try again.
        std::memmove(buffer_.get(), buffer_.get() + written, used_ - written);
        used_ -= written;
        throw;
    }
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
        std::size_t written = 0;
        WriteOut(bytes.data(), bytes.size(), written);
        return;
    }
    std::memcpy(buffer_.get(), bytes.data(), bytes.size());
    used_ = bytes.size();
}

void TextWriter::Close() {
    if (!file_.IsOpen()) {
        return;
    }
    try {
        Flush();
    } catch (const IoError&) {
        file_.Close();
        throw;
    }
    if (const int error = file_.Close(); error != 0) {
        throw IoError(FileOperation::kClose, file_name_, error);
    }
}

}  // namespace kvor
