// What the writing thread of a text writer does when something other than a write fails in it.
// Its own program: it replaces the global allocation functions to make allocations in threads
// other than the test's fail on demand.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include "platform/io/file_handle.h"
#include "platform/io/text_writer.h"
#include "tests/support/temp_folder.h"

namespace {

std::atomic<bool> fail_other_threads{false};
std::thread::id test_thread;

void* Allocate(std::size_t size) {
    if (fail_other_threads.load() && std::this_thread::get_id() != test_thread) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace kvor {
namespace {

using kvor::test_support::TempFolder;
using kvor::test_support::WriteBytes;

// Makes every allocation outside the test's thread fail until destruction.
class NoMemoryInOtherThreads {
  public:
    NoMemoryInOtherThreads() {
        test_thread = std::this_thread::get_id();
        fail_other_threads = true;
    }
    NoMemoryInOtherThreads(const NoMemoryInOtherThreads&) = delete;
    NoMemoryInOtherThreads& operator=(const NoMemoryInOtherThreads&) = delete;
    ~NoMemoryInOtherThreads() { fail_other_threads = false; }
};

TEST(TextWriter, CarriesAnyFailureOfItsWritingThreadToTheCaller) {
    TempFolder folder;
    const std::string file = (folder.Path() / "report.txt").string();
    WriteBytes(file, "");
    // A file open for reading only: writing it fails, and without memory the writing thread
    // cannot even describe that failure.
    TextWriter writer(OpenSharedForReading(file), file, 64, TextWriter::Writing::kInBackground);
    writer.Write("    1. 0101990000000\r\n");
    {
        const NoMemoryInOtherThreads no_memory;
        writer.Flush();
        EXPECT_THROW(writer.Drain(), std::bad_alloc);
    }
    EXPECT_THROW(writer.Close(), std::bad_alloc) << "the failure stays";
}

}  // namespace
}  // namespace kvor
