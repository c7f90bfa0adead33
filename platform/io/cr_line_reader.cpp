#include "platform/io/cr_line_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/io/io_error.h"

namespace kvor {
namespace {

std::unique_ptr<char[]> MakeBuffer(std::size_t capacity, std::size_t padding) {
    return std::make_unique<char[]>(capacity + padding);  // zeroed, padding included
}

}  // namespace

CrLineReader::CrLineReader(std::string file_name, std::size_t block_size)
    : CrLineReader(OpenSharedForReading(file_name), file_name, block_size) {}

CrLineReader::CrLineReader(FileHandle file, std::string file_name, std::size_t block_size)
    : file_name_(std::move(file_name)),
      file_(std::move(file)),
      block_size_(std::max<std::size_t>(block_size, 1)),
      capacity_(block_size_ + kWholeLine),
      buffer_(MakeBuffer(capacity_, kWindow)) {}

void CrLineReader::ReadBlock() {
    // Keep the unread bytes (the start of a line, at most kWholeLine) and read a whole block
    // behind them.
    const std::size_t kept = end_ - begin_;
    if (begin_ != 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
    }
    begin_ = 0;
    end_ = kept;
    ClearPastEnd();  // also when the read below fails

    const std::size_t count = ReadSome(file_, buffer_.get() + end_, block_size_, file_name_);
    if (count == 0) {
        exhausted_ = true;
    }
    end_ += count;
    ClearPastEnd();
}

bool CrLineReader::HasByte() {
    while (begin_ == end_ && !exhausted_) {
        ReadBlock();
    }
    return begin_ != end_;
}

void CrLineReader::SkipLineFeedAfterReturn() {
    if (after_return_ && HasByte()) {
        after_return_ = false;
        if (buffer_[begin_] == kLineFeed) {
            ++begin_;
        }
    }
}

bool CrLineReader::AtEndAfterReading() {
    SkipLineFeedAfterReturn();
    return !HasByte() || buffer_[begin_] == kEndOfInput;
}

std::string_view CrLineReader::ReadLine() {
    SkipLineFeedAfterReturn();
    line_goes_on_ = false;
    std::size_t scan = begin_;  // bytes before this hold no line end
    for (;;) {
        if (const std::uint32_t stops = StopsAt(scan); stops != 0) {
            return EndLine(scan + static_cast<std::size_t>(std::countr_zero(stops)));
        }
        scan = std::min(scan + kLook, end_);
        if (scan == end_) {
            if (exhausted_ || end_ - begin_ > kWholeLine) {
                // The end of the input ends the line; a long line gives what is buffered.
                line_goes_on_ = !exhausted_;
                const std::string_view text(buffer_.get() + begin_, end_ - begin_);
                begin_ = end_;
                return text;
            }
            scan -= begin_;
            ReadBlock();  // moves the line's start to the front of the buffer
            scan += begin_;
        }
    }
}

void CrLineReader::Close() {
    if (const int error = file_.Close(); error != 0) {
        throw IoError(FileOperation::kClose, file_name_, error);
    }
}

}  // namespace kvor
