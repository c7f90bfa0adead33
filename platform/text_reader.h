// Reads a text file line by line with the run-time's rules for line ends and end of input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_handle.h"

namespace kvor {

// A text file open for reading. A carriage return (13), or 13 followed by a line feed (10),
// ends a line; a line feed alone stays in the text. Byte 26 ends the input: it ends the text of
// its line and is never consumed. Lines of any length are read whole and bytes are passed on as
// they are. Memory grows with the longest line, never with the file. Errors throw IoError.
class TextReader {
  public:
    static constexpr std::size_t kDefaultBlockSize = 64 * 1024;
    static constexpr char kEndOfInput = 26;

    // Opens `file_name` for reading; other programs may still read it but not write it.
    // The file is read `block_size` bytes at a time.
    explicit TextReader(std::string file_name, std::size_t block_size = kDefaultBlockSize);
    // Reads a file that is already open, from where it stands; `file_name` names it in errors.
    TextReader(FileHandle file, std::string file_name, std::size_t block_size = kDefaultBlockSize);
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    ~TextReader() = default;  // closes the file; Close() reports errors instead

    // The end-of-input test: true when the file is exhausted or the next byte is 26.
    bool AtEnd() {
        if (begin_ != end_ && !after_return_) {
            return buffer_[begin_] == kEndOfInput;
        }
        return AtEndAfterReading();
    }

    // Returns the next line's text and consumes its line end. The text stays valid until the
    // next call on this reader. At the end of the input it returns an empty text.
    std::string_view ReadLine();

    void Close();

    const std::string& FileName() const noexcept { return file_name_; }

  private:
    // Line ends are looked up in a bit map of 64 buffered bytes at a time, so that finding the
    // end of a short line takes a few register operations instead of a scan.
    static constexpr std::size_t kWindow = 64;

    bool AtEndAfterReading();
    bool HasByte();  // reads on when no unread byte is buffered; false once exhausted
    void SkipLineFeedAfterReturn();
    void ReadBlock();
    void LoadWindow(std::size_t at);
    std::string_view EndLine(std::size_t stop);

    std::string file_name_;
    FileHandle file_;
    std::size_t block_size_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;  // capacity_ bytes and kWindow more, for whole windows
    std::size_t begin_ = 0;           // first unread byte
    std::size_t end_ = 0;             // one past the last byte read from the file
    bool exhausted_ = false;
    // A line ended with a carriage return that was the last byte buffered: a line feed right
    // after it still belongs to that line end.
    bool after_return_ = false;

    // The window: bits for the bytes [window_, window_ + 64) that are below end_.
    bool window_loaded_ = false;
    std::size_t window_ = 0;
    std::uint64_t stops_ = 0;  // carriage returns and bytes 26
    std::uint64_t ends_ = 0;   // bytes 26
    std::uint64_t feeds_ = 0;  // line feeds
};

}  // namespace kvor
