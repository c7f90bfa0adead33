#include "platform/io/file_handle.h"

#include <utility>

namespace kvor {

FileHandle::FileHandle(FileHandle&& other) noexcept
    : native_(std::exchange(other.native_, kClosed)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        Close();
        native_ = std::exchange(other.native_, kClosed);
    }
    return *this;
}

FileHandle::~FileHandle() {
    Close();
}

}  // namespace kvor
