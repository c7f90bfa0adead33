#include "batch/batch_check.h"

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "batch/check_lines.h"
#include "platform/io/cr_line_reader.h"
#include "platform/io/io_error.h"
#include "platform/io/text_writer.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/system_errors.h"
#include "tests/support/temp_folder.h"

namespace kvor {
namespace {

namespace fs = std::filesystem;
using kvor::test_support::BatchFolder;
#if !defined(_WIN32)
using kvor::test_support::FileSizeLimit;
#endif
using kvor::test_support::kHeldByAnother;
using kvor::test_support::kIsAFolder;
using kvor::test_support::kNoSuchFile;
using kvor::test_support::kReadOnly;
using kvor::test_support::ReadBytes;
using kvor::test_support::WriteBytes;

const fs::path kData = KVOR_TEST_DATA;

// Runs the check and returns the report.
std::string Report(std::string_view input) {
    WriteBytes("KVOR.txt", input);
    RunBatchCheck();
    return ReadBytes("KVORr.txt");
}

TEST(RunBatchCheck, ReportsTheWorkedExampleByteForByte) {
    BatchFolder folder;
    fs::copy_file(kData / "worked_example" / "KVOR.txt", "KVOR.txt");
    RunBatchCheck();
    EXPECT_EQ(ReadBytes("KVORr.txt"), ReadBytes(kData / "worked_example" / "KVORr.txt"));
    EXPECT_EQ(LineCount, 4);
    EXPECT_EQ(InvalidCount, 2);
    EXPECT_EQ(ReadBytes("KVOR.txt"), ReadBytes(kData / "worked_example" / "KVOR.txt"));
}

TEST(RunBatchCheck, ReportsEveryLineAsItWasRead) {
    const std::string long_line(300, '5');
    const struct {
        const char* reason;
        std::string input;
        std::string report;
    } cases[] = {
        {"empty input, empty report", "", ""},
        {"last line without a line end", "0101990000000\r\n0301990000000",
         "    1. 0101990000000\r\n    2. 0301990000000\r\n"},
        {"line end after the last number adds no line", "0101990000000\r\n",
         "    1. 0101990000000\r\n"},
        {"lone CR ends a line", "0101990000000\r0301990000000",
         "    1. 0101990000000\r\n    2. 0301990000000\r\n"},
        {"blank after the number fails and is copied", "0101990000000 \r\n",
         "    1. 0101990000000  (?) ( 1)\r\n"},
        {"lines ended by LF alone are one line", "0101990000000\n0301990000000\n",
         "    1. 0101990000000\n0301990000000\n (?) ( 1)\r\n"},
        {"26 in the middle ends the input, its line still checked",
         "0101990000000\r\n0301990000000\x1a\r\n1234567890123\r\n",
         "    1. 0101990000000\r\n    2. 0301990000000\r\n"},
        {"26 at the start: empty report",
         "\x1a"
         "0101990000000\r\n",
         ""},
        {"NUL and high bytes copied as they are", std::string("\0\xe8\x9a\r\n", 5),
         std::string("    1. \0\xe8\x9a (?) ( 1)\r\n", 21)},
        {"line longer than 255 bytes", long_line + "\r\n", "    1. " + long_line + " (?) ( 1)\r\n"},
    };
    BatchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(Report(c.input), c.report);
    }
}

TEST(RunBatchCheck, WidensBothNumbersPastTheirPlaces) {
    BatchFolder folder;
    const std::string report = Report(std::string(100000, '\r'));  // 100000 empty lines
    EXPECT_EQ(LineCount, 100000);
    EXPECT_EQ(InvalidCount, 100000);
    EXPECT_EQ(report.substr(0, 16), "    1.  (?) ( 1)");
    for (const char* line :
         {"\r\n   99.  (?) (99)\r\n", "\r\n  100.  (?) (100)\r\n", "\r\n99999.  (?) (99999)\r\n"}) {
        EXPECT_NE(report.find(line), std::string::npos) << line;
    }
    EXPECT_TRUE(report.ends_with("\r\n100000.  (?) (100000)\r\n"));
}

TEST(RunBatchCheck, RewritesTheReportAtEveryRun) {
    BatchFolder folder;
    WriteBytes("KVORr.txt", std::string(1000, 'x'));
    const std::string first = Report("0101990000000\r\n1234567890123\r\n");
    EXPECT_EQ(first, "    1. 0101990000000\r\n    2. 1234567890123 (?) ( 1)\r\n");
    RunBatchCheck();
    EXPECT_EQ(ReadBytes("KVORr.txt"), first) << "the same report, not an appended one";
    EXPECT_EQ(LineCount, 2);
    EXPECT_EQ(InvalidCount, 1);
}

TEST(RunBatchCheck, FailsWithoutLosingAnything) {
    const std::string input = "0101990000000\r\n1234567890123\r\n";
    const std::string old_report = "an earlier report\r\n";
    const struct {
        const char* reason;
        std::function<void()> arrange;  // in a folder holding the input and an old report
        FileOperation operation;
        int error;
        const char* file;
        std::optional<std::string> report;  // the report afterwards; none: must not exist
    } cases[] = {
        {"input missing, report not touched", [] { fs::remove("KVOR.txt"); },
         FileOperation::kOpenForReading, kNoSuchFile, "KVOR.txt", old_report},
        {"input missing, no report made",
         [] {
             fs::remove("KVOR.txt");
             fs::remove("KVORr.txt");
         },
         FileOperation::kOpenForReading, kNoSuchFile, "KVOR.txt", std::nullopt},
        {"input is a folder, report not touched",
         [] {
             fs::remove("KVOR.txt");
             fs::create_directory("KVOR.txt");
         },
         FileOperation::kOpenForReading, kIsAFolder, "KVOR.txt", old_report},
        {"report is a folder",
         [] {
             fs::remove("KVORr.txt");
             fs::create_directory("KVORr.txt");
         },
         FileOperation::kCreate, kIsAFolder, "KVORr.txt", std::nullopt},
        {"report is the input under another name",
         [] {
             fs::remove("KVORr.txt");
#if defined(_WIN32)
             fs::create_hard_link("KVOR.txt", "KVORr.txt");
#else
             fs::create_symlink("KVOR.txt", "KVORr.txt");
#endif
         },
         FileOperation::kWriteOverInput, kHeldByAnother, "KVORr.txt", input},
#if defined(__linux__)
        {"input opens but cannot be read, report not touched",
         [] {
             fs::remove("KVOR.txt");
             fs::create_symlink("/proc/self/mem", "KVOR.txt");  // address 0 is never mapped
         },
         FileOperation::kRead, EIO, "KVOR.txt", old_report},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        BatchFolder folder;
        WriteBytes("KVOR.txt", input);
        WriteBytes("KVORr.txt", old_report);
        c.arrange();
        try {
            RunBatchCheck();
            ADD_FAILURE() << "the run must fail";
        } catch (const IoError& error) {
            EXPECT_EQ(error.Operation(), c.operation);
            EXPECT_EQ(error.ErrorCode(), c.error) << error.what();
            EXPECT_EQ(error.FileName(), c.file);
        }
        if (fs::is_regular_file(fs::symlink_status("KVOR.txt"))) {
            EXPECT_EQ(ReadBytes("KVOR.txt"), input) << "the input is never changed";
        }
        if (c.report) {
            EXPECT_EQ(ReadBytes("KVORr.txt"), *c.report);
        } else {
            EXPECT_FALSE(fs::is_regular_file("KVORr.txt"));
        }
    }
}

TEST(RunBatchCheck, LeavesAReadOnlyReportUntouched) {
    constexpr auto kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Gives the report its write permission back at the end: Windows removes no read-only file.
    struct WritableAgain {
        ~WritableAgain() {
            std::error_code ignored;
            fs::permissions("KVORr.txt", kWrite, fs::perm_options::add, ignored);
        }
    };
    BatchFolder folder;
    WriteBytes("KVOR.txt", "0101990000000\r\n");
    WriteBytes("KVORr.txt", "an earlier report\r\n");
    fs::permissions("KVORr.txt", kWrite, fs::perm_options::remove);
    const WritableAgain writable_again;
    if (std::ofstream("KVORr.txt", std::ios::app).is_open()) {
        GTEST_SKIP() << "this user may write read-only files (root, also under Wine)";
    }
    try {
        RunBatchCheck();
        ADD_FAILURE() << "the run must fail";
    } catch (const IoError& error) {
        EXPECT_EQ(error.Operation(), FileOperation::kCreate);
        EXPECT_EQ(error.ErrorCode(), kReadOnly) << error.what();
        EXPECT_EQ(error.FileName(), "KVORr.txt");
    }
    EXPECT_EQ(ReadBytes("KVORr.txt"), "an earlier report\r\n");
}

#if !defined(_WIN32)
// Windows has no file-size limit for a process and no /dev/full.
TEST(RunBatchCheck, EndsTheReportWithItsLastWholeLineWhenWritingFails) {
    // 40000 lines of 22 or 29 bytes: more than two report buffers hold, so writing fails at the
    // close for a low limit and while the run goes on for higher ones.
    std::string input;
    std::string full_report;
    for (int line = 1; line <= 40000; ++line) {
        const bool failing = line % 10 == 0;
        const char* number = failing ? "0101990000001" : "0101990000000";
        input += std::string(number) + "\r\n";
        char line_text[48];
        if (failing) {
            std::snprintf(line_text, sizeof line_text, "%5d. %s (?) (%2d)\r\n", line, number,
                          line / 10);
        } else {
            std::snprintf(line_text, sizeof line_text, "%5d. %s\r\n", line, number);
        }
        full_report += line_text;
    }
    ASSERT_GT(full_report.size(), 2 * TextWriter::kDefaultBufferSize);
    // Limits inside a line, where the file takes a part line before writing fails, and one at
    // a line's end.
    for (const std::size_t limit : {std::size_t{1024}, std::size_t{4 * 1024}, std::size_t{7 * 1024},
                                    std::size_t{22 * 3}, std::size_t{600 * 1024}}) {
        SCOPED_TRACE("file size limit " + std::to_string(limit));
        const std::string whole_lines =
            full_report.substr(0, full_report.rfind("\r\n", limit - 2) + 2);
        BatchFolder folder;
        WriteBytes("KVOR.txt", input);
        try {
            FileSizeLimit file_size_limit(limit);
            RunBatchCheck();
            ADD_FAILURE() << "the run must fail";
        } catch (const IoError& error) {
            EXPECT_EQ(error.Operation(), FileOperation::kWrite);
            EXPECT_EQ(error.ErrorCode(), EFBIG);
            EXPECT_EQ(error.FileName(), "KVORr.txt");
            EXPECT_EQ(error.CutErrorCode(), 0) << error.what();
        }
        EXPECT_EQ(ReadBytes("KVORr.txt"), whole_lines) << "every whole line the file could take";
        EXPECT_EQ(ReadBytes("KVOR.txt"), input);
    }
}

TEST(RunBatchCheck, CutsALongLineBackOutWhenWritingFailsInIt) {
    // Numbers ended by line feeds alone: one line of a megabyte after three short ones.
    std::string long_line;
    while (long_line.size() < (std::size_t{1} << 20)) {
        long_line += "0101990000000\n";
    }
    const std::string input = "0101990000000\r\n0101990000000\r\n0101990000000\r\n" + long_line;
    const std::string kept =
        "    1. 0101990000000\r\n    2. 0101990000000\r\n"
        "    3. 0101990000000\r\n";
    for (const std::size_t limit : {kept.size() + 1000, kept.size() + 500000}) {
        SCOPED_TRACE("file size limit " + std::to_string(limit));
        BatchFolder folder;
        WriteBytes("KVOR.txt", input);
        try {
            FileSizeLimit file_size_limit(limit);
            RunBatchCheck();
            ADD_FAILURE() << "the run must fail";
        } catch (const IoError& error) {
            EXPECT_EQ(error.Operation(), FileOperation::kWrite);
            EXPECT_EQ(error.ErrorCode(), EFBIG);
        }
        EXPECT_EQ(ReadBytes("KVORr.txt"), kept) << "the report ends with its last whole line";
        EXPECT_EQ(LineCount, 0) << "a failed run counts nothing";
        EXPECT_EQ(InvalidCount, 0);
    }
}

TEST(RunBatchCheck, ReportsAReportThatCannotBeWritten) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    BatchFolder folder;
    WriteBytes("KVOR.txt", "0101990000000\r\n");
    fs::create_symlink("/dev/full", "KVORr.txt");
    try {
        RunBatchCheck();
        FAIL() << "the run must fail";
    } catch (const IoError& error) {
        EXPECT_STREQ(error.what(),
                     "Cannot write to \"KVORr.txt\": No space left on device (error 28)");
    }
    EXPECT_EQ(ReadBytes("KVOR.txt"), "0101990000000\r\n");
}
#endif

TEST(RunBatchCheck, ASecondRunLeavesTheFilesOfTheFirstAlone) {
    BatchFolder folder;
    WriteBytes("KVOR.txt", "0101990000000\r\n");
    {
        // What a first run holds while it is busy.
        CrLineReader first_input("KVOR.txt");
        TextWriter first_report("KVORr.txt");
        first_report.Write("    1. 0101990000000\r\n");
        first_report.Flush();
        LineCount = 7;
        InvalidCount = 3;
        try {
            RunBatchCheck();
            FAIL() << "the second run must fail";
        } catch (const IoError& error) {
            EXPECT_EQ(error.Operation(), FileOperation::kShareForWriting);
            EXPECT_EQ(error.FileName(), "KVORr.txt");
        }
        EXPECT_EQ(ReadBytes("KVORr.txt"), "    1. 0101990000000\r\n");
        EXPECT_EQ(LineCount, 7) << "the counters belong to the first run";
        EXPECT_EQ(InvalidCount, 3);
    }
    RunBatchCheck();
    EXPECT_EQ(ReadBytes("KVORr.txt"), "    1. 0101990000000\r\n");
    EXPECT_EQ(LineCount, 1);
}

}  // namespace
}  // namespace kvor
