// Reads lines ended by CR LF, CR or LF, a block at a time: the lines people and scripts type.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/file_handle.h"

namespace kvor {

// An open file read as lines. A carriage return (13), a line feed (10), or 13 followed by 10
// end a line; every other byte, 26 and NUL among them, belongs to the text. A line end after the
// last line adds no empty line. Lines of up to kWholeLine bytes are always given whole; a longer
// line may come in pieces, so that memory stays the same whatever the lines' length.
// The caller drives the reading, so that it can pass on what it has before a read that may wait:
//   for (;;) { while (auto line = reader.NextLine()) {...}  if (!reader.Fill()) break; }
class AnyEndLineReader {
  public:
    static constexpr std::size_t kDefaultBlockSize = 64 * 1024;
    static constexpr std::size_t kWholeLine = 4096;

    // Reads `file` from where it stands; `file_name` names it in errors.
    AnyEndLineReader(FileHandle file, std::string file_name,
                     std::size_t block_size = kDefaultBlockSize);
    AnyEndLineReader(const AnyEndLineReader&) = delete;
    AnyEndLineReader& operator=(const AnyEndLineReader&) = delete;

    // The next line's text, without its end, when it is in the buffer whole, or the last line
    // once the file is exhausted; nothing otherwise (then Fill()). A line longer than kWholeLine
    // may instead come as pieces, each from one call: LineGoesOn() then says whether more of it
    // follows. Never reads, never fails. The text stays valid until the next Fill().
    std::optional<std::string_view> NextLine() noexcept {
        const char* const bytes = buffer_.get();
        if (after_return_ && begin_ != end_) {
            after_return_ = false;
            begin_ += bytes[begin_] == kLineFeed;
            scanned_ = begin_;
        }
        for (std::size_t at = LineEndOrStretchAt(scanned_); at < end_; ++at) {
            const char c = bytes[at];
            if (c == kReturn || c == kLineFeed) {
                const std::string_view text(bytes + begin_, at - begin_);
                begin_ = at + 1;
                if (c == kReturn) {
                    if (begin_ == end_) {
                        after_return_ = true;  // its line feed may come with the next block
                    } else {
                        begin_ += bytes[begin_] == kLineFeed;
                    }
                }
                scanned_ = begin_;
                line_goes_on_ = false;
                return text;
            }
        }
        scanned_ = end_;
        if (!exhausted_ && end_ - begin_ > kWholeLine) {
            line_goes_on_ = true;
            const std::string_view piece(bytes + begin_, end_ - begin_);
            begin_ = end_;
            return piece;
        }
        if (exhausted_ && (begin_ != end_ || line_goes_on_)) {
            // The last line, or the end of one whose pieces came before.
            const std::string_view text(bytes + begin_, end_ - begin_);
            begin_ = scanned_ = end_;
            line_goes_on_ = false;
            return text;
        }
        return std::nullopt;
    }

    // Whether the text that NextLine() returned last is a piece of a line that goes on.
    bool LineGoesOn() const noexcept { return line_goes_on_; }

    // Reads the next block, keeping the start of an unfinished line. Returns false when the file
    // was already exhausted. Throws IoError.
    bool Fill();

    // Whether the last Fill() got fewer bytes than it asked for: the input had no more at hand,
    // so the next read may wait (a pipe or a terminal), or the file is exhausted.
    bool LastReadWasShort() const noexcept { return last_read_short_; }

    // Closes the file, reporting an error that a destructor would drop. Throws IoError.
    void Close();

  private:
    static constexpr char kReturn = 13;
    static constexpr char kLineFeed = 10;
    // Line ends are looked for this many bytes at a time before the scan goes byte by byte.
    static constexpr std::size_t kLook = 8;

    // From `at`, looks eight bytes at a time for a line end and returns where it is, or where
    // the byte-wise scan goes on: the last stretch of fewer than eight bytes before end_.
    std::size_t LineEndOrStretchAt(std::size_t at) const noexcept {
        if constexpr (std::endian::native == std::endian::little) {
            constexpr std::uint64_t kOnes = 0x0101010101010101;
            constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
            // The top bit of exactly each byte of `word` that is 0.
            const auto zero_bytes = [](std::uint64_t word) {
                return ~(((word & kLow7) + kLow7) | word | kLow7);
            };
            while (at + kLook <= end_) {
                std::uint64_t word = 0;
                std::memcpy(&word, buffer_.get() + at, kLook);
                const std::uint64_t ends =
                    zero_bytes(word ^ (kOnes * kReturn)) | zero_bytes(word ^ (kOnes * kLineFeed));
                if (ends != 0) {
                    return at + static_cast<std::size_t>(std::countr_zero(ends) / 8);
                }
                at += kLook;
            }
        }
        return at;
    }

    std::string file_name_;
    FileHandle file_;
    std::size_t block_size_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;    // first byte of the next line
    std::size_t scanned_ = 0;  // the bytes from begin_ to here hold no line end
    std::size_t end_ = 0;      // one past the last byte read
    bool exhausted_ = false;
    bool after_return_ = false;    // the last line ended with 13 as the last byte read
    bool line_goes_on_ = false;    // the text handed out last is a piece of a longer line
    bool last_read_short_ = true;  // nothing read yet: the first read may wait as well
};

}  // namespace kvor
