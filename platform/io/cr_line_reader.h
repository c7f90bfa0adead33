// Reads a text file line by line: carriage returns end lines, byte 26 ends the input.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/io/file_handle.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvor {

// A text file open for reading. A carriage return (13), or 13 followed by a line feed (10),
// ends a line; a line feed alone stays in the text. Byte 26 ends the input: it ends the text of
// its line and is never consumed. Bytes are passed on as they are. Lines of up to kWholeLine
// bytes are always given whole; a longer line may come in pieces, so that memory stays the same
// whatever the lines' length. Errors throw IoError.
class CrLineReader {
  public:
    static constexpr std::size_t kDefaultBlockSize = 64 * 1024;
    static constexpr std::size_t kWholeLine = 4096;
    static constexpr char kEndOfInput = 26;

    // Opens `file_name` for reading; other programs may still read it but not write it.
    // The file is read `block_size` bytes at a time.
    explicit CrLineReader(std::string file_name, std::size_t block_size = kDefaultBlockSize);
    // Reads a file that is already open, from where it stands; `file_name` names it in errors.
    CrLineReader(FileHandle file, std::string file_name,
                 std::size_t block_size = kDefaultBlockSize);
    CrLineReader(const CrLineReader&) = delete;
    CrLineReader& operator=(const CrLineReader&) = delete;
    ~CrLineReader() = default;  // closes the file; Close() reports errors instead

    // The end-of-input test: true when the file is exhausted or the next byte is 26.
    bool AtEnd() {
        if (begin_ != end_ && !after_return_) {
            return buffer_[begin_] == kEndOfInput;
        }
        return AtEndAfterReading();
    }

    // Returns the next line's text and consumes its line end. A line longer than kWholeLine may
    // instead come piece by piece, each from one call: LineGoesOn() then says whether more of
    // it follows. The text stays valid until the next call on this reader. At the end of the
    // input it returns an empty text.
    std::string_view ReadLine();

    // Whether the text that ReadLine() returned last is a piece of a line that goes on.
    bool LineGoesOn() const noexcept { return line_goes_on_; }

    // ReadLine() for a line already buffered whose end is within a short look: most lines, on
    // a fast path for a loop over them. Otherwise, and always at the end of the input, returns
    // nothing and has consumed nothing; AtEnd() and ReadLine() then take over. Never reads the
    // file, so never fails.
    std::optional<std::string_view> ReadBufferedLine() noexcept {
        if (const std::uint32_t stops = StopsAt(begin_); stops != 0) {
            const std::size_t stop = begin_ + static_cast<std::size_t>(std::countr_zero(stops));
            if (buffer_[stop] == kReturn) {
                return EndLineAtReturn(stop);
            }
            if (stop != begin_) {
                return EndLine(stop);  // the text up to byte 26
            }
        }
        return std::nullopt;
    }

    // Calls take(text) for each line that ReadBufferedLine() would return, in order, until it
    // would return nothing, or until `take` returns false, if it returns a bool. The reader's
    // place is held in locals meanwhile, so that what `take` writes does not make the compiler
    // load it again for every line. An exception from `take` leaves the line it was given
    // consumed. `take` may look at the kTakeLook bytes after the line's end, as Unread().
    template <typename Take>
    void ReadBufferedLines(Take&& take) {
        const char* const bytes = buffer_.get();
        const std::size_t end = end_;
        std::size_t begin = begin_;
        // The stops of a window of kWindow bytes, found at once and taken one by one: the next
        // line's end does not wait for this one's to be found.
        std::size_t window = begin;
        std::uint64_t stops = StopsInWindow(bytes + window);
        try {
            for (;;) {
                if (stops == 0) {
                    window = begin;
                    stops = StopsInWindow(bytes + window);
                    if (stops == 0) {
                        break;
                    }
                }
                const std::size_t stop = window + static_cast<std::size_t>(std::countr_zero(stops));
                stops &= stops - 1;
                const std::string_view text(bytes + begin, stop - begin);
                if (bytes[stop] != kReturn) {  // byte 26, which stays unread
                    if (stop != begin) {
                        begin = stop;
                        take(text);
                    }
                    break;
                }
                begin = stop + 1;
                if (begin == end) {
                    after_return_ = true;  // the line feed, if any, is not read yet
                    take(text);
                    break;
                }
                begin += bytes[begin] == kLineFeed;
                if constexpr (std::is_same_v<decltype(take(text)), bool>) {
                    if (!take(text)) {
                        break;
                    }
                } else {
                    take(text);
                }
            }
        } catch (...) {
            begin_ = begin;
            throw;
        }
        begin_ = begin;
    }

    // Bytes that may be read past the end of Unread().
    static constexpr std::size_t kTakeLook = 64;

    // For a loop of the caller's over lines of a shape that it tells from a short look, cheaper
    // than ReadBufferedLines: the buffered bytes not read yet, followed by kTakeLook more that
    // may be read (they are 0, never a line end); empty while a line feed may still belong to the
    // last line end. The loop marks what it took with Consume(). Never reads the file.
    std::string_view Unread() const noexcept {
        if (after_return_) {
            return {};
        }
        return {buffer_.get() + begin_, end_ - begin_};
    }
    // Marks the first `count` bytes of Unread() read: whole lines with their line ends (CR LF,
    // or CR not followed by LF).
    void Consume(std::size_t count) noexcept { begin_ += count; }

    void Close();

    const std::string& FileName() const noexcept { return file_name_; }

  private:
    static constexpr char kReturn = 13;
    static constexpr char kLineFeed = 10;

    // Line ends are looked for this many bytes at a time: most lines fit in one look.
    static constexpr std::size_t kLook = 16;
    // ReadBufferedLines looks at this many: the ends of several lines at once.
    static constexpr std::size_t kWindow = 64;
    static_assert(kTakeLook <= kWindow);  // the bytes past end_ that are kept 0

    bool AtEndAfterReading();
    bool HasByte();  // reads on when no unread byte is buffered; false once exhausted
    void SkipLineFeedAfterReturn();
    void ReadBlock();

    // The kWindow bytes past end_ are kept free of line ends (they are left over from earlier
    // blocks), so that a look needs no cut at end_.
    void ClearPastEnd() noexcept { std::memset(buffer_.get() + end_, 0, kWindow); }

    static std::uint64_t StopsInWindow(const char* bytes) noexcept {
        static_assert(kWindow == 4 * kLook);
        return std::uint64_t{StopsIn(bytes)} | std::uint64_t{StopsIn(bytes + kLook)} << 16 |
               std::uint64_t{StopsIn(bytes + 2 * kLook)} << 32 |
               std::uint64_t{StopsIn(bytes + 3 * kLook)} << 48;
    }

    // A bit for each carriage return and byte 26 among the kLook bytes from `at` (at most end_).
    std::uint32_t StopsAt(std::size_t at) const noexcept { return StopsIn(buffer_.get() + at); }
    static std::uint32_t StopsIn(const char* bytes) noexcept {
#if defined(__SSE2__)
        // One compare per kind of stop over all the bytes at once.
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        return static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(kReturn)),
                                           _mm_cmpeq_epi8(chunk, _mm_set1_epi8(kEndOfInput)))));
#else
        std::uint32_t stops = 0;
        for (std::size_t i = 0; i < kLook; ++i) {
            stops |= std::uint32_t{bytes[i] == kReturn || bytes[i] == kEndOfInput} << i;
        }
        return stops;
#endif
    }

    // Ends the line at `stop`, a carriage return or byte 26, and consumes its line end.
    std::string_view EndLine(std::size_t stop) noexcept {
        if (buffer_[stop] == kReturn) {
            return EndLineAtReturn(stop);
        }
        const std::string_view text(buffer_.get() + begin_, stop - begin_);
        begin_ = stop;  // byte 26 stays unread
        return text;
    }

    std::string_view EndLineAtReturn(std::size_t stop) noexcept {
        const char* const bytes = buffer_.get();
        const std::string_view text(bytes + begin_, stop - begin_);
        begin_ = stop + 1;
        if (begin_ == end_) {
            after_return_ = true;  // the line feed, if any, is not read yet
        } else {
            begin_ += bytes[begin_] == kLineFeed;
        }
        return text;
    }

    std::string file_name_;
    FileHandle file_;
    std::size_t block_size_;
    std::size_t capacity_;            // a block, and the start of a line of up to kWholeLine
    std::unique_ptr<char[]> buffer_;  // capacity_ bytes and kWindow more, for a look at end_
    std::size_t begin_ = 0;           // first unread byte
    std::size_t end_ = 0;             // one past the last byte read from the file
    bool exhausted_ = false;
    bool line_goes_on_ = false;
    // A line ended with a carriage return that was the last byte buffered: a line feed right
    // after it still belongs to that line end.
    bool after_return_ = false;
};

}  // namespace kvor
