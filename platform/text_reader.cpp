#include "platform/text_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/io_error.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvor {
namespace {

constexpr char kReturn = 13;
constexpr char kLineFeed = 10;

std::unique_ptr<char[]> MakeBuffer(std::size_t capacity, std::size_t padding) {
    return std::make_unique<char[]>(capacity + padding);  // zeroed, padding included
}

#if defined(__SSE2__)
// One bit per byte of the 16 at `bytes` that equals `value`.
std::uint64_t Matches(__m128i bytes, char value) noexcept {
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(value))));
}
#endif

}  // namespace

TextReader::TextReader(std::string file_name, std::size_t block_size)
    : TextReader(OpenSharedForReading(file_name), file_name, block_size) {}

TextReader::TextReader(FileHandle file, std::string file_name, std::size_t block_size)
    : file_name_(std::move(file_name)),
      file_(std::move(file)),
      block_size_(std::max<std::size_t>(block_size, 1)),
      capacity_(block_size_),
      buffer_(MakeBuffer(capacity_, kWindow)) {}

void TextReader::ReadBlock() {
    // Keep the unread bytes (the start of a line) and make room behind them for a whole block.
    const std::size_t kept = end_ - begin_;
    if (capacity_ - kept < block_size_) {
        const std::size_t capacity = std::max(capacity_ * 2, kept + block_size_);
        auto grown = MakeBuffer(capacity, kWindow);
        std::memcpy(grown.get(), buffer_.get() + begin_, kept);
        buffer_ = std::move(grown);
        capacity_ = capacity;
    } else if (begin_ != 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
    }
    begin_ = 0;
    end_ = kept;
    window_loaded_ = false;

    ssize_t count = 0;
    do {
        count = ::read(file_.Get(), buffer_.get() + end_, capacity_ - end_);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        throw IoError(FileOperation::kRead, file_name_, errno);
    }
    if (count == 0) {
        exhausted_ = true;
    }
    end_ += static_cast<std::size_t>(count);
}

void TextReader::LoadWindow(std::size_t at) {
    window_ = at - at % kWindow;
    const char* bytes = buffer_.get() + window_;
#if defined(__SSE2__)
    std::uint64_t returns = 0;
    ends_ = 0;
    feeds_ = 0;
    for (std::size_t i = 0; i < kWindow; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        returns |= Matches(chunk, kReturn) << i;
        ends_ |= Matches(chunk, kEndOfInput) << i;
        feeds_ |= Matches(chunk, kLineFeed) << i;
    }
#else
    std::uint64_t returns = 0;
    ends_ = 0;
    feeds_ = 0;
    for (std::size_t i = 0; i < kWindow; ++i) {
        returns |= std::uint64_t{bytes[i] == kReturn} << i;
        ends_ |= std::uint64_t{bytes[i] == kEndOfInput} << i;
        feeds_ |= std::uint64_t{bytes[i] == kLineFeed} << i;
    }
#endif
    // Bytes past end_ are left over from earlier blocks (or padding): they count as nothing.
    if (const std::size_t valid = end_ - window_; valid < kWindow) {
        const std::uint64_t mask = (std::uint64_t{1} << valid) - 1;
        returns &= mask;
        ends_ &= mask;
        feeds_ &= mask;
    }
    stops_ = returns | ends_;
    window_loaded_ = true;
}

bool TextReader::HasByte() {
    while (begin_ == end_ && !exhausted_) {
        ReadBlock();
    }
    return begin_ != end_;
}

void TextReader::SkipLineFeedAfterReturn() {
    if (after_return_ && HasByte()) {
        after_return_ = false;
        if (buffer_[begin_] == kLineFeed) {
            ++begin_;
        }
    }
}

bool TextReader::AtEndAfterReading() {
    SkipLineFeedAfterReturn();
    return !HasByte() || buffer_[begin_] == kEndOfInput;
}

std::string_view TextReader::EndLine(std::size_t stop) {
    const std::string_view text(buffer_.get() + begin_, stop - begin_);
    const std::size_t bit = stop - window_;
    if ((ends_ >> bit) & 1) {
        begin_ = stop;  // byte 26 stays unread
        return text;
    }
    begin_ = stop + 1;
    if (begin_ == end_) {
        after_return_ = true;  // the line feed, if any, is not read yet
    } else if (bit + 1 < kWindow) {
        begin_ += (feeds_ >> (bit + 1)) & 1;
    } else {
        begin_ += buffer_[begin_] == kLineFeed;
    }
    return text;
}

std::string_view TextReader::ReadLine() {
    SkipLineFeedAfterReturn();
    std::size_t scan = begin_;  // bytes before this hold no line end
    for (;;) {
        if (!window_loaded_ || scan < window_ || scan - window_ >= kWindow) {
            LoadWindow(scan);
        }
        if (const std::uint64_t ahead = stops_ >> (scan - window_); ahead != 0) {
            return EndLine(scan + static_cast<std::size_t>(__builtin_ctzll(ahead)));
        }
        scan = std::min(window_ + kWindow, end_);
        if (scan == end_) {
            if (exhausted_) {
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

void TextReader::Close() {
    if (const int error = file_.Close(); error != 0) {
        throw IoError(FileOperation::kClose, file_name_, error);
    }
}

}  // namespace kvor
