// Writes a text file through a buffer, in the caller's thread or in a helper thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/io/file_handle.h"
#include "platform/io/io_error.h"
#include "platform/io/last_whole_line.h"
#include "platform/io/writing_thread.h"

namespace kvor {

// A text file open for writing, created when missing and emptied when it exists. Bytes are
// written as they are given. The buffer goes to the file each time it fills and when the file
// is closed. Destruction closes the file too, writing out what is buffered, but only Close()
// reports errors. Errors throw IoError (or, rarely, what else went wrong, such as bad_alloc).
//
// A failed write ends the writing: what was not written yet is dropped, and every later
// Flush() and Close() throws the same failure again and writes nothing. With KeepWholeLines()
// the file is first cut back to the end of its last whole line, so that it never ends in a part
// of one; when even that fails, the error says so.
//
// With Writing::kInBackground a helper thread writes each full buffer while the caller fills a
// second one. The file gets the same bytes in the same order; a failure of the helper is only
// seen at the next Flush(), Drain() or Close(), which then throw it.
class TextWriter {
  public:
    static constexpr std::size_t kDefaultBufferSize = 256 * 1024;
    enum class Writing { kInCaller, kInBackground };

    // Creates or empties `file_name`; while it is open other programs may read it but not
    // write it. A file that another run holds is left untouched.
    explicit TextWriter(std::string file_name, std::size_t buffer_size = kDefaultBufferSize,
                        Writing writing = Writing::kInCaller);
    // Writes to a file that is already open, from where it stands, without emptying it;
    // `file_name` names it in errors.
    TextWriter(FileHandle file, std::string file_name, std::size_t buffer_size = kDefaultBufferSize,
               Writing writing = Writing::kInCaller);
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    ~TextWriter();

    void Write(std::string_view bytes);

    // The free part of the buffer, at least `size` bytes (at most BufferSize()), for formatting
    // in place; writes the buffer out first when it has less room. Commit() then adds the bytes
    // actually used.
    std::span<char> Reserve(std::size_t size) {
        if (capacity_ - used_ < size) {
            Flush();
        }
        return {buffer_.get() + used_, capacity_ - used_};
    }
    void Commit(std::size_t size) noexcept { used_ += size; }

    // Writes out the buffer (in the background: hands it to the helper).
    void Flush();

    // Waits until everything handed to the helper is written; throws a failed write's error.
    // Writes nothing of the buffer. In the caller's thread there is nothing to wait for.
    void Drain();

    // Writes out the buffer and closes the file; the file is closed even when writing fails.
    void Close();

    // How many bytes have been given to the file so far, buffered ones included.
    std::uint64_t Position() const noexcept { return handed_ + used_; }

    // From now on, a failed write cuts the file back to just after the last `line_end` (one or
    // two bytes, which the text holds only where lines end) that reached it.
    void KeepWholeLines(std::string_view line_end) { whole_lines_.Follow(line_end); }

    // Drops every byte from `position` (at most Position(); the end of a whole line) on, from
    // the buffer and from the file: on the way out of a failed run. Returns 0, or the system's
    // error code when the file could not be cut (a pipe, a terminal) and keeps what reached it.
    int CutBack(std::uint64_t position);

    std::size_t BufferSize() const noexcept { return capacity_; }
    const std::string& FileName() const noexcept { return file_name_; }

  private:
    // Writes bytes[written, size) to the file; `written` counts what went out, also on failure.
    void WriteAll(const char* bytes, std::size_t size, std::size_t& written);
    // WriteAll in the caller, counting what reached the file; on a failure ends the writing
    // (see Fail) and throws.
    void WriteOut(const char* bytes, std::size_t size);
    void FlushInCaller();
    // Counts `bytes` that reached the file.
    void Filed(std::string_view bytes) noexcept;
    // Ends the writing after `failure`, whose written bytes have been Filed(): drops what was
    // not written, cuts the file back to its last whole line, and returns the failure to throw,
    // noting a failed cut.
    std::exception_ptr Fail(std::exception_ptr failure);
    // Waits for the helper; returns the failure of its last write (see Fail), if it failed.
    std::exception_ptr WaitForHelper();
    // Throws the failure that ended the writing, if one did.
    void ThrowIfFailed() const;

    std::string file_name_;
    FileHandle file_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::uint64_t handed_ = 0;    // bytes written out or handed to the helper
    std::uint64_t filed_ = 0;     // bytes that reached the file
    std::exception_ptr failure_;  // the failure that ended the writing
    LastWholeLine whole_lines_;
    std::optional<WritingThread> helper_;  // last: it writes with the members above
};

}  // namespace kvor
