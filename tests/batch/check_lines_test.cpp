#include "batch/check_lines.h"

#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/internal/checksum.h"
#include "check/internal/general_rules.h"
#include "platform/io/io_error.h"
#include "platform/io/text_writer.h"
#include "tests/support/random_numbers.h"
#include "tests/support/temp_folder.h"

namespace kvor {
namespace {

using kvor::test_support::BatchFolder;
using kvor::test_support::ReadBytes;
using kvor::test_support::WriteBytes;

// One report line: "    1. text" and, for failure number `failure` above 0, " (?) ( 1)".
std::string ReportLine(std::int64_t line, std::string_view text, std::int64_t failure) {
    char number[48];
    std::snprintf(number, sizeof number, "%5lld. ", static_cast<long long>(line));
    std::string report_line = number + std::string(text);
    if (failure > 0) {
        std::snprintf(number, sizeof number, " (?) (%2lld)", static_cast<long long>(failure));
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
          CrLineReader::kWholeLine, CrLineReader::kWholeLine + 1,
          CrLineReader::kDefaultBlockSize}) {
        SCOPED_TRACE("block of " + std::to_string(block));
        std::int64_t line_count = -1;
        std::int64_t invalid_count = -1;
        {
            CrLineReader reader("KVOR.txt", block);
            TextWriter writer("KVORr.txt");
            CheckLines(reader, writer, line_count, invalid_count);
            writer.Close();
        }
        EXPECT_EQ(line_count, 5);
        EXPECT_EQ(invalid_count, 3);
        EXPECT_TRUE(ReadBytes("KVORr.txt") == report) << "the report differs";
    }
}

// The report the line rules call for, built one line at a time with the check's rules as
// written: the reference for the fast paths over plain lines (13 digits and CR LF).
// Counts on from `lines` and `failures`.
std::string ReferenceReport(std::string_view input, std::int64_t& lines, std::int64_t& failures) {
    std::string report;
    std::size_t at = 0;
    while (at < input.size() && input[at] != '\x1a') {
        const std::size_t end = std::min(input.find_first_of("\r\x1a", at), input.size());
        const std::string_view text = input.substr(at, end - at);
        at = end;
        if (at < input.size() && input[at] == '\r') {
            at += at + 1 < input.size() && input[at + 1] == '\n' ? 2 : 1;
        }
        ++lines;
        const bool passing = internal::CheckByGeneralRules(text);
        report += ReportLine(lines, text, passing ? 0 : ++failures);
    }
    return report;
}

TEST(CheckLines, PlainLinesAmongOthersAgreeWithTheReference) {
    // Plain lines, passing and failing, between lines that only nearly look plain, past the
    // line numbers where the numbers widen (9/10, 99/100, 99999/100000) and failure counts.
    const std::string_view odd[] = {"0101990000000\r",
                                    "0101990000000\n",
                                    "010199000000\r\n",
                                    "01019900000000\r\n",
                                    "010199000000a\r\n",
                                    "0101990000000\r\r\n",
                                    "\r\n",
                                    "\r",
                                    "0101990000000 \r\n",
                                    "0101 90000000\r\n",
                                    "1234567890123\r\n"};
    test_support::RandomNumbers next;
    const auto make_input = [&](int line_count) {
        std::string input;
        for (int line = 0; line < line_count; ++line) {
            const std::uint32_t kind = next(20);
            if (kind == 0) {
                input += odd[next(std::size(odd))];
                continue;
            }
            std::string digits(12, '0');
            for (char& digit : digits) {
                digit = static_cast<char>('0' + next(10));
            }
            digits.replace(0, 4, "0101");  // a real day and month, so that more numbers pass
            std::string number = internal::WithCheckDigit(digits);
            if (kind <= 2 || number.back() == ':') {
                number.back() = static_cast<char>('0' + next(10));
            }
            input += number + "\r\n";
        }
        return input;
    };
    struct Sizes {
        std::size_t block;
        std::size_t buffer;
    };
    // Small blocks and buffers put every line's start and end on a boundary somewhere; the long
    // input reaches line 100000 with sizes that keep the test quick.
    const Sizes small_sizes[] = {
        {15, 61},    {15, 1000}, {100, 61},
        {100, 1000}, {4099, 61}, {CrLineReader::kDefaultBlockSize, TextWriter::kDefaultBufferSize}};
    // Each with the loop over plain lines that this processor runs fastest and with the one
    // that runs on any.
    const auto with_both_loops = [](std::span<const Sizes> sizes) {
        std::vector<std::pair<Sizes, PlainLinesLoop>> combinations;
        for (const Sizes size : sizes) {
            for (const auto loop : {PlainLinesLoop::kBest, PlainLinesLoop::kPortable}) {
                combinations.emplace_back(size, loop);
            }
        }
        return combinations;
    };
    const Sizes long_sizes[] = {{4099, 1000},
                                {CrLineReader::kDefaultBlockSize, TextWriter::kDefaultBufferSize}};
    const struct {
        std::string input;
        std::span<const Sizes> sizes;
    } runs[] = {{make_input(1500), small_sizes}, {make_input(100100), long_sizes}};
    const std::string last[] = {"", "0101990000000", "0101990000000\r", "0101990000000\x1a\r\n"};
    BatchFolder folder;
    for (const auto& run : runs) {
        for (const std::string& end : last) {
            WriteBytes("KVOR.txt", run.input + end);
            std::int64_t lines = 0;
            std::int64_t failures = 0;
            const std::string report = ReferenceReport(run.input + end, lines, failures);
            for (const auto& [sizes, loop] : with_both_loops(run.sizes)) {
                SCOPED_TRACE("block " + std::to_string(sizes.block) + ", buffer " +
                             std::to_string(sizes.buffer) + ", " + std::to_string(lines) +
                             " lines, end \"" + end + "\"" +
                             (loop == PlainLinesLoop::kPortable ? ", portable loop" : ""));
                std::int64_t line_count = -1;
                std::int64_t invalid_count = -1;
                {
                    CrLineReader reader("KVOR.txt", sizes.block);
                    TextWriter writer("KVORr.txt", sizes.buffer);
                    CheckLines(reader, writer, line_count, invalid_count, loop);
                    writer.Close();
                }
                EXPECT_EQ(line_count, lines);
                EXPECT_EQ(invalid_count, failures);
                EXPECT_TRUE(ReadBytes("KVORr.txt") == report) << "the report differs";
            }
        }
    }
}

TEST(CheckLines, CountsOnPastTwoToThe31InSixtyFourBits) {
    // Plain lines, which the fast loops take, among others, from just below 2^31 - 1 lines and
    // failures on: the counts and the report's numbers go on, the fields widening.
    std::string input;
    for (int line = 0; line < 60; ++line) {
        input += line % 7 == 3    ? "1234567890123\r\n"
                 : line % 11 == 5 ? "x\r\n"
                                  : "0101990000000\r\n";
    }
    constexpr std::int64_t kMost32 = std::numeric_limits<std::int32_t>::max();
    const CountsSoFar so_far{kMost32 - 20, kMost32 - 5};
    std::int64_t lines = so_far.lines;
    std::int64_t failures = so_far.failing;
    const std::string report = ReferenceReport(input, lines, failures);
    ASSERT_GT(failures, kMost32 + 1);
    ASSERT_NE(report.find("2147483650. 0101990000000\r\n"), std::string::npos);
    BatchFolder folder;
    WriteBytes("KVOR.txt", input);
    for (const auto loop : {PlainLinesLoop::kBest, PlainLinesLoop::kPortable}) {
        for (const std::size_t block : {std::size_t{7}, CrLineReader::kDefaultBlockSize}) {
            SCOPED_TRACE("block of " + std::to_string(block) +
                         (loop == PlainLinesLoop::kPortable ? ", portable loop" : ""));
            std::int64_t line_count = -1;
            std::int64_t invalid_count = -1;
            {
                CrLineReader reader("KVOR.txt", block);
                TextWriter writer("KVORr.txt");
                CheckLines(reader, writer, line_count, invalid_count, loop, so_far);
                writer.Close();
            }
            EXPECT_EQ(line_count, lines);
            EXPECT_EQ(invalid_count, failures);
            EXPECT_EQ(ReadBytes("KVORr.txt"), report);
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

    CrLineReader Open(std::size_t block_size) const {
        FileHandle memory(::open("/proc/self/mem", O_RDONLY | O_CLOEXEC));
        if (!memory.IsOpen() ||
            ::lseek(memory.Get(), reinterpret_cast<off_t>(start_), SEEK_SET) < 0) {
            throw std::runtime_error("cannot read this process's memory");
        }
        return CrLineReader(std::move(memory), "KVOR.txt", block_size);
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
    // A long line goes to the report in pieces, and is cut back out of it.
    const struct {
        const char* reason;
        std::string input;
    } cases[] = {
        {"fails after a whole line", lines},
        {"fails inside a line", lines + "0101"},
        {"fails inside a long line", lines + std::string(3 * CrLineReader::kWholeLine, '7')},
    };
    for (const auto& c : cases) {
        const InputFailingAfter input(c.input);
        for (const std::size_t block : {std::size_t{7}, CrLineReader::kDefaultBlockSize}) {
            SCOPED_TRACE(std::string(c.reason) + ", block of " + std::to_string(block));
            BatchFolder folder;
            std::int64_t line_count = -1;
            std::int64_t invalid_count = -1;
            try {
                CrLineReader reader = input.Open(block);
                TextWriter writer("KVORr.txt", 1000);
                CheckLines(reader, writer, line_count, invalid_count);
                ADD_FAILURE() << "reading must fail";
            } catch (const IoError& error) {
                EXPECT_EQ(error.Operation(), FileOperation::kRead);
                EXPECT_EQ(error.ErrorCode(), EIO);
            }
            EXPECT_EQ(line_count, 0) << "a failed run counts nothing";
            EXPECT_EQ(invalid_count, 0);
            EXPECT_EQ(ReadBytes("KVORr.txt"), report);
        }
    }
}
#endif  // __linux__

}  // namespace
}  // namespace kvor
