// Writes a text file through a buffer.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_handle.h"

namespace kvor {

// A text file open for writing, created when missing and emptied when it exists. Bytes are
// written as they are given. The buffer goes to the file each time it fills and when the file
// is closed. Destruction closes the file too, writing out what is buffered, but only Close()
// reports errors. Errors throw IoError.
class TextWriter {
  public:
    static constexpr std::size_t kDefaultBufferSize = 256 * 1024;

    // Creates or empties `file_name`; while it is open other programs may read it but not
    // write it. A file that another run holds is left untouched.
    explicit TextWriter(std::string file_name, std::size_t buffer_size = kDefaultBufferSize);
    // Writes to a file that is already open, from where it stands, without emptying it;
    // `file_name` names it in errors.
    TextWriter(FileHandle file, std::string file_name,
               std::size_t buffer_size = kDefaultBufferSize);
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

    // Writes out the buffer. After a failed write the unwritten bytes stay buffered.
    void Flush();

    // Writes out the buffer and closes the file; the file is closed even when writing fails.
    void Close();

    std::size_t BufferSize() const noexcept { return capacity_; }
    const std::string& FileName() const noexcept { return file_name_; }

  private:
    // Writes bytes[written, size) to the file; `written` counts what went out, also on failure.
    void WriteOut(const char* bytes, std::size_t size, std::size_t& written);

    std::string file_name_;
    FileHandle file_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

}  // namespace kvor
