#include "platform/io/any_end_line_reader.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/io/io_error.h"

namespace kvor {

AnyEndLineReader::AnyEndLineReader(FileHandle file, std::string file_name, std::size_t block_size)
    : file_name_(std::move(file_name)),
      file_(std::move(file)),
      block_size_(std::max<std::size_t>(block_size, 1)),
      capacity_(block_size_),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {}

bool AnyEndLineReader::Fill() {
    if (exhausted_) {
        return false;
    }
    // Keep the unfinished line and make room behind it for a whole block.
    const std::size_t kept = end_ - begin_;
    if (capacity_ - kept < block_size_) {
        const std::size_t capacity = std::max(capacity_ * 2, kept + block_size_);
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        std::memcpy(grown.get(), buffer_.get() + begin_, kept);
        buffer_ = std::move(grown);
        capacity_ = capacity;
    } else if (begin_ != 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
    }
    scanned_ -= begin_;
    begin_ = 0;
    end_ = kept;
    const std::size_t wanted = capacity_ - end_;
    const std::size_t count = ReadSome(file_, buffer_.get() + end_, wanted, file_name_);
    last_read_short_ = count < wanted;
    end_ += count;
    exhausted_ = count == 0;
    return true;
}

void AnyEndLineReader::Close() {
    if (const int error = file_.Close(); error != 0) {
        throw IoError(FileOperation::kClose, file_name_, error);
    }
}

}  // namespace kvor
