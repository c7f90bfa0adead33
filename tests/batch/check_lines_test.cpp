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
#include <string_view>

#include "platform/io_error.h"
#include "platform/text_writer.h"
#include "tests/support/temp_folder.h"

namespace kvor {
namespace {

using kvor::test_support::BatchFolder;
using kvor::test_support::ReadBytes;
using kvor::test_support::WriteBytes;

constexpr TextWriter::Writing kBothWays[] = {TextWriter::Writing::kInCaller,
                                             TextWriter::Writing::kInBackground};

// One report line: "    1. text" and, for failure number `failure` above 0, " (?) ( 1)".
std::string ReportLine(int line, std::string_view text, int failure) {
    char number[32];
    std::snprintf(number, sizeof number, "%5d. ", line);
    std::string report_line = number + std::string(text);
    if (failure > 0) {
        std::snprintf(number, sizeof number, " (?) (%2d)", failure);
        report_line += number;
    }
    return report_line + "\r\n";
}

TEST(CheckLines, ReportsLinesOfAMegabyteAndMoreAtEveryBlockSize) {
    // Numbers ended by line feeds alone make one long line.
    std::string megabyte;
    while (megabyte.size() < (std::size_t{1} << 20)) {
        megabyte += "0101990000000\n";
    }
    const std::string longer = megabyte + "0301990000000\n12345";
    const std::string input = "0101990000000\r\n" + megabyte + "\r\n" + longer +
                              "\r0301990000000\r\n" + longer + "\x1a" + "0101990000000\r\n";
    const std::string report = ReportLine(1, "0101990000000", 0) + ReportLine(2, megabyte, 1) +
                               ReportLine(3, longer, 2) + ReportLine(4, "0301990000000", 0) +
                               ReportLine(5, longer, 3);
    BatchFolder folder;
    WriteBytes("KVOR.txt", input);
    for (const std::size_t block :
         {std::size_t{1}, std::size_t{3}, std::size_t{16}, std::size_t{17}, std::size_t{64},
          TextReader::kWholeLine, TextReader::kWholeLine + 1, TextReader::kDefaultBlockSize}) {
        for (const auto writing : kBothWays) {
            SCOPED_TRACE("block of " + std::to_string(block) +
                         (writing == TextWriter::Writing::kInBackground ? ", background" : ""));
            std::int32_t line_count = -1;
            std::int32_t invalid_count = -1;
            {
                TextReader reader("KVOR.txt", block);
                TextWriter writer("KVORr.txt", TextWriter::kDefaultBufferSize, writing);
                CheckLines(reader, writer, line_count, invalid_count);
                writer.Close();
            }
            EXPECT_EQ(line_count, 5);
            EXPECT_EQ(invalid_count, 3);
            EXPECT_TRUE(ReadBytes("KVORr.txt") == report) << "the report differs";
        }
    }
}

#if defined(__linux__)
// A read that fails part-way needs Linux's memfd and /proc/self/mem; Windows has no such fault
// that a test can make (and Wine does not enforce locked byte ranges).

// An input that fails part-way: this process's own memory read through /proc/self/mem, from
// lines placed at the end of mapped pages up to the page behind them, which lies past the end of
// the file they map, so reading it fails with EIO. The mapping stays in place for the test's
// length, so nothing else can come to live at that address.
class InputFailingAfter {
  public:
    explicit InputFailingAfter(const std::string& lines)
        : page_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))),
          size_((lines.size() / page_ + 1) * page_),
          memory_file_(::memfd_create("kvor-input", MFD_CLOEXEC)) {
        if (!memory_file_.IsOpen() ||
            ::ftruncate(memory_file_.Get(), static_cast<off_t>(size_)) != 0) {
            throw std::runtime_error("cannot lay out the input");
        }
        void* pages = ::mmap(nullptr, size_ + page_, PROT_READ | PROT_WRITE, MAP_SHARED,
                             memory_file_.Get(), 0);
        if (pages == MAP_FAILED) {
            throw std::runtime_error("cannot map the input");
        }
        pages_ = static_cast<char*>(pages);
        start_ = pages_ + size_ - lines.size();
        std::memcpy(start_, lines.data(), lines.size());
    }
    InputFailingAfter(const InputFailingAfter&) = delete;
    InputFailingAfter& operator=(const InputFailingAfter&) = delete;
    ~InputFailingAfter() { ::munmap(pages_, size_ + page_); }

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
    std::size_t size_;  // whole pages that hold the lines
    FileHandle memory_file_;
    char* pages_ = nullptr;
    char* start_ = nullptr;
};

TEST(CheckLines, WritesOutEveryFinishedLineWhenReadingFails) {
    std::string lines;
    std::string report;
    for (int line = 1; line <= 100; ++line) {
        lines += "0101990000000\r\n";
        report += ReportLine(line, "0101990000000", 0);
    }
    // A line that reading fails inside was counted already: the count goes before the reading.
    // A long line goes to the report in pieces, and is cut back out of it.
    const struct {
        const char* reason;
        std::string input;
        std::int32_t lines_counted;
    } cases[] = {
        {"fails after a whole line", lines, 100},
        {"fails inside a line", lines + "0101", 101},
        {"fails inside a long line", lines + std::string(3 * TextReader::kWholeLine, '7'), 101},
    };
    for (const auto& c : cases) {
        const InputFailingAfter input(c.input);
        for (const std::size_t block : {std::size_t{7}, TextReader::kDefaultBlockSize}) {
            for (const auto writing : kBothWays) {
                SCOPED_TRACE(std::string(c.reason) + ", block of " + std::to_string(block) +
                             (writing == TextWriter::Writing::kInBackground ? ", background" : ""));
                BatchFolder folder;
                std::int32_t line_count = -1;
                std::int32_t invalid_count = -1;
                try {
                    TextReader reader = input.Open(block);
                    TextWriter writer("KVORr.txt", 1000, writing);
                    CheckLines(reader, writer, line_count, invalid_count);
                    ADD_FAILURE() << "reading must fail";
                } catch (const IoError& error) {
                    EXPECT_EQ(error.Operation(), FileOperation::kRead);
                    EXPECT_EQ(error.ErrorCode(), EIO);
                }
                EXPECT_EQ(line_count, c.lines_counted);
                EXPECT_EQ(invalid_count, 0);
                EXPECT_EQ(ReadBytes("KVORr.txt"), report);
            }
        }
    }
}
#endif  // __linux__

}  // namespace
}  // namespace kvor
