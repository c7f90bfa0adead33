#include "batch/check_lines.h"

#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "batch/batch_check.h"
#include "platform/io_error.h"
#include "tests/support/temp_folder.h"

namespace kvor {
namespace {

using kvor::test_support::BatchFolder;
using kvor::test_support::ReadBytes;

#if defined(__linux__)
// A read that fails part-way needs Linux's memfd and /proc/self/mem; Windows has no such fault
// that a test can make (and Wine does not enforce locked byte ranges).

// An input that fails part-way: this process's own memory read through /proc/self/mem, from
// lines placed at the end of a mapped page up to the page behind it, which lies past the end of
// the file it maps, so reading it fails with EIO. The mapping stays in place for the test's
// length, so nothing else can come to live at that address.
class InputFailingAfter {
  public:
    explicit InputFailingAfter(const std::string& lines)
        : page_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))),
          memory_file_(::memfd_create("kvor-input", MFD_CLOEXEC)) {
        if (!memory_file_.IsOpen() || lines.size() > page_ ||
            ::ftruncate(memory_file_.Get(), static_cast<off_t>(page_)) != 0) {
            throw std::runtime_error("cannot lay out the input");
        }
        void* pages =
            ::mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_SHARED, memory_file_.Get(), 0);
        if (pages == MAP_FAILED) {
            throw std::runtime_error("cannot map the input");
        }
        pages_ = static_cast<char*>(pages);
        start_ = pages_ + page_ - lines.size();
        std::memcpy(start_, lines.data(), lines.size());
    }
    InputFailingAfter(const InputFailingAfter&) = delete;
    InputFailingAfter& operator=(const InputFailingAfter&) = delete;
    ~InputFailingAfter() { ::munmap(pages_, 2 * page_); }

    TextReader Open(std::size_t block_size) const {
        FileHandle memory(::open("/proc/self/mem", O_RDONLY | O_CLOEXEC));
        if (!memory.IsOpen() ||
            ::lseek(memory.Get(), reinterpret_cast<off_t>(start_), SEEK_SET) < 0) {
            throw std::runtime_error("cannot read this process's memory");
        }
        return TextReader(std::move(memory), "KVOR.txt", block_size);
    }

  private:
    std::size_t page_;
    FileHandle memory_file_;
    char* pages_ = nullptr;
    char* start_ = nullptr;
};

TEST(CheckLines, WritesOutEveryFinishedLineWhenReadingFails) {
    std::string lines;
    std::string report;
    for (int line = 1; line <= 100; ++line) {
        lines += "0101990000000\r\n";
        char report_line[32];
        std::snprintf(report_line, sizeof report_line, "%5d. 0101990000000\r\n", line);
        report += report_line;
    }
    // A line that reading fails inside was counted already: the count goes before the reading.
    const struct {
        const char* reason;
        std::string input;
        std::int32_t lines_counted;
    } cases[] = {
        {"fails after a whole line", lines, 100},
        {"fails inside a line", lines + "0101", 101},
    };
    for (const auto& c : cases) {
        const InputFailingAfter input(c.input);
        for (const std::size_t block : {std::size_t{7}, TextReader::kDefaultBlockSize}) {
            SCOPED_TRACE(std::string(c.reason) + ", block of " + std::to_string(block));
            BatchFolder folder;
            try {
                TextReader reader = input.Open(block);
                TextWriter writer("KVORr.txt");  // its buffer holds the whole report
                CheckLines(reader, writer);
                ADD_FAILURE() << "reading must fail";
            } catch (const IoError& error) {
                EXPECT_EQ(error.Operation(), FileOperation::kRead);
                EXPECT_EQ(error.ErrorCode(), EIO);
            }
            EXPECT_EQ(LineCount, c.lines_counted);
            EXPECT_EQ(ReadBytes("KVORr.txt"), report);
        }
    }
}
#endif  // __linux__

}  // namespace
}  // namespace kvor
