#include "batch/check_lines.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "batch/batch_check.h"
#include "platform/io_error.h"
#include "tests/batch/temp_folder.h"

namespace kvor {
namespace {

using testing::BatchFolder;
using testing::ReadBytes;

// An input that fails part-way: this process's own memory read through /proc/self/mem, from
// lines placed at the end of a page up to the unmapped page behind it, where reading fails
// with EIO.
class InputFailingAfter {
  public:
    explicit InputFailingAfter(const std::string& lines) : page_(::sysconf(_SC_PAGESIZE)) {
        void* pages =
            ::mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED || lines.size() > page_) {
            throw std::runtime_error("cannot lay out the input");
        }
        pages_ = static_cast<char*>(pages);
        ::munmap(pages_ + page_, page_);
        start_ = pages_ + page_ - lines.size();
        std::memcpy(start_, lines.data(), lines.size());
    }
    InputFailingAfter(const InputFailingAfter&) = delete;
    InputFailingAfter& operator=(const InputFailingAfter&) = delete;
    ~InputFailingAfter() { ::munmap(pages_, page_); }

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
    const InputFailingAfter input(lines);
    for (const std::size_t block : {std::size_t{7}, TextReader::kDefaultBlockSize}) {
        SCOPED_TRACE("block of " + std::to_string(block));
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
        EXPECT_EQ(LineCount, 100);
        EXPECT_EQ(ReadBytes("KVORr.txt"), report);
    }
}

}  // namespace
}  // namespace kvor
