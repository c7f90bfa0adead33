#include "lists/byte_input.h"

#include <algorithm>
#include <cstring>

#include "platform/io/io_error.h"

namespace kvor::lists {

ByteInput::ByteInput(FileHandle file, std::string name, std::size_t block_size)
    : name_(std::move(name)),
      block_size_(block_size),
      file_(std::move(file)),
      buffer_(new char[2 * block_size]) {
    Fill();
}

bool ByteInput::Fill() {
    if (exhausted_) {
        return false;
    }
    const std::size_t kept = end_ - begin_;
    std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
    begin_ = 0;
    end_ = kept;
    // A pipe gives a little at a time: read until a block is in or the file ends.
    while (end_ < kept + block_size_) {
        const std::size_t got =
            ReadSome(file_, buffer_.get() + end_, kept + block_size_ - end_, name_);
        if (got == 0) {
            exhausted_ = true;
            break;
        }
        end_ += got;
        filled_ += got;
    }
    return end_ > kept || !exhausted_;
}

std::size_t ByteInput::Read(char* bytes, std::size_t size) {
    if (begin_ < end_) {
        const std::size_t pending = std::min(size, end_ - begin_);
        std::memcpy(bytes, buffer_.get() + begin_, pending);
        begin_ += pending;
        return pending;
    }
    if (exhausted_ || size == 0) {
        return 0;
    }
    const std::size_t got = ReadSome(file_, bytes, size, name_);
    if (got == 0) {
        exhausted_ = true;
    }
    filled_ += got;
    return got;
}

void ByteInput::Close() {
    if (const int error = file_.Close(); error != 0) {
        throw IoError(FileOperation::kClose, name_, error);
    }
}

}  // namespace kvor::lists
