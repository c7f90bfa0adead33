// A file read a block at a time, for the list readers, which take its bytes as they go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/file_handle.h"

namespace kvor::lists {

// An open file's bytes, one block in memory at a time. The readers take what they have used
// and ask for more; whatever they keep of a line they copy, so memory never grows with a line.
class ByteInput {
  public:
    static constexpr std::size_t kBlockSize = 1 << 20;

    // Reads the first block of `file`; `name` names it in errors. A block smaller than
    // kBlockSize is for tests that take the readers across blocks. Throws IoError.
    ByteInput(FileHandle file, std::string name, std::size_t block_size = kBlockSize);
    ByteInput(const ByteInput&) = delete;
    ByteInput& operator=(const ByteInput&) = delete;

    const std::string& Name() const noexcept { return name_; }

    // The bytes read and not taken yet.
    std::string_view Pending() const noexcept { return {buffer_.get() + begin_, end_ - begin_}; }
    void Take(std::size_t size) noexcept { begin_ += size; }
    // The bytes of the file taken so far.
    std::uint64_t BytesTaken() const noexcept { return filled_ - (end_ - begin_); }

    // Reads the next block after the pending bytes, which must be few (at most a block).
    // Returns false at the end of the file. Throws IoError.
    bool Fill();

    // Moves up to `size` bytes on to `bytes`: the pending ones first, then straight from the
    // file, with one read at most. Returns 0 only at the end of the file. Throws IoError.
    std::size_t Read(char* bytes, std::size_t size);

    // The file's size when it is a regular file, which reads at any offset; nothing otherwise.
    std::optional<std::uint64_t> RegularSize() const noexcept { return RegularFileSize(file_); }
    // Reads at most `size` bytes from `offset` on, whatever has been read so far: for several
    // threads at once. Returns 0 only at the end of the file. Throws IoError.
    std::size_t ReadAt(std::uint64_t offset, char* bytes, std::size_t size) const {
        return ReadSomeAt(file_, offset, bytes, size, name_);
    }

    // Closes the file, reporting an error. Throws IoError.
    void Close();

  private:
    std::string name_;
    std::size_t block_size_;
    FileHandle file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool exhausted_ = false;
    std::uint64_t filled_ = 0;  // bytes read from the file
};

}  // namespace kvor::lists
