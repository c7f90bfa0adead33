#include "platform/io/text_writer.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/io/cr_line_reader.h"
#include "platform/io/io_error.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/system_errors.h"
#include "tests/support/temp_folder.h"

namespace kvor {
namespace {

using kvor::test_support::ReadBytes;
using kvor::test_support::TempFolder;
using kvor::test_support::WriteBytes;

TEST(TextWriter, WritesEveryByteWhateverTheBufferSize) {
    const std::string long_piece(300, 'x');
    TempFolder folder;
    const std::string file = (folder.Path() / "KVORr.txt").string();
    for (const std::size_t size :
         {std::size_t{1}, std::size_t{3}, std::size_t{64}, TextWriter::kDefaultBufferSize}) {
        SCOPED_TRACE("buffer of " + std::to_string(size));
        std::string expected;
        {
            TextWriter writer(file, size);
            for (int i = 0; i < 50; ++i) {
                const std::string piece = std::to_string(i) + "\r\n";
                writer.Write(piece);
                expected += piece;
                if (i % 10 == 0) {
                    writer.Write(long_piece);
                    expected += long_piece;
                }
                const auto room = writer.Reserve(1);
                room[0] = '\0';
                writer.Commit(1);
                expected += '\0';
            }
            writer.Close();
        }
        EXPECT_EQ(ReadBytes(file), expected);
    }
}

TEST(TextWriter, DestructionWritesOutWhatIsBuffered) {
    TempFolder folder;
    const std::string file = (folder.Path() / "KVORr.txt").string();
    { TextWriter(file).Write("kept\r\n"); }
    EXPECT_EQ(ReadBytes(file), "kept\r\n");
}

#if !defined(_WIN32)  // Windows has no /dev/full
TEST(TextWriter, ReportsAFailedWriteAtCloseOrWhenTheBufferFills) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    TextWriter at_close("/dev/full");
    at_close.Write("a line\r\n");
    try {
        at_close.Close();
        FAIL() << "closing after a failed write must fail";
    } catch (const IoError& error) {
        EXPECT_EQ(error.Operation(), FileOperation::kWrite);
        EXPECT_EQ(error.ErrorCode(), ENOSPC);
    }

    TextWriter when_full("/dev/full", 16);
    EXPECT_THROW(when_full.Write(std::string(40, 'x')), IoError);
}
#endif

// `file` open for writing at its end, as a shell opens it for `>>`.
FileHandle OpenAtItsEnd(const std::string& file) {
#if defined(_WIN32)
    const HANDLE handle = ::CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ::SetFilePointerEx(handle, LARGE_INTEGER{}, nullptr, FILE_END);
    return FileHandle(reinterpret_cast<FileHandle::Native>(handle));
#else
    return FileHandle(::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
#endif
}

TEST(TextWriter, CutsBackOnlyWhatItWroteToAFileWrittenFromItsEnd) {
    TempFolder folder;
    const std::string file = (folder.Path() / "report.txt").string();
    WriteBytes(file, "an earlier line\r\n");
    for (const auto writing :
         {TextWriter::Writing::kInCaller, TextWriter::Writing::kInBackground}) {
        TextWriter writer(OpenAtItsEnd(file), file, 16, writing);
        writer.Write("    1. 0101990000000\r\n");
        const std::uint64_t line_start = writer.Position();
        writer.Write("    2. 0101990000000");  // through the file, not only the buffer
        writer.Flush();
        writer.Drain();
        EXPECT_EQ(writer.CutBack(line_start), 0);
        writer.Close();
        EXPECT_EQ(ReadBytes(file), "an earlier line\r\n    1. 0101990000000\r\n");
        WriteBytes(file, "an earlier line\r\n");
    }
}

#if !defined(_WIN32)
TEST(TextWriter, CutsBackToTheLastLineEndWhereverTheFileStopsTakingBytes) {
    // Lines of every length from 0 to 40 bytes put line ends at every place of a 16-byte look,
    // and a carriage return without its line feed must not count as a line end.
    std::string text;
    for (std::size_t length = 0; length <= 40; ++length) {
        text += std::string(length, length == 17 ? '\r' : 'x') + "\r\n";
    }
    TempFolder folder;
    const std::string file = (folder.Path() / "report.txt").string();
    for (const std::size_t buffer_size : {std::size_t{5}, std::size_t{64}, std::size_t{4096}}) {
        for (std::size_t limit = 1; limit < text.size(); ++limit) {
            SCOPED_TRACE("buffer " + std::to_string(buffer_size) + ", limit " +
                         std::to_string(limit));
            {
                const test_support::FileSizeLimit file_size_limit(limit);
                TextWriter writer(file, buffer_size);
                writer.KeepWholeLines("\r\n");
                EXPECT_THROW(
                    {
                        writer.Write(text);
                        writer.Close();
                    },
                    IoError);
            }
            const std::size_t last_end = text.substr(0, limit).rfind("\r\n");
            ASSERT_EQ(ReadBytes(file),
                      text.substr(0, last_end == std::string::npos ? 0 : last_end + 2));
        }
    }
}
#endif

#if defined(__linux__)
TEST(TextWriter, SaysWhenAPartLineCannotBeCutOff) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const FileHandle read_end(ends[0]);
    FileHandle write_end(ends[1]);
    // A full pipe fails the write at once; whole 64-byte buffers fill it, which 7-byte lines
    // do not.
    ASSERT_EQ(::fcntl(write_end.Get(), F_SETFL, O_NONBLOCK), 0);
    ASSERT_NE(::fcntl(write_end.Get(), F_GETPIPE_SZ) % 7, 0);
    TextWriter writer(std::move(write_end), "standard output", 64);
    writer.KeepWholeLines("\r\n");
    try {
        for (;;) {
            writer.Write("12345\r\n");
        }
    } catch (const IoError& error) {
        EXPECT_EQ(error.ErrorCode(), EAGAIN);
        EXPECT_EQ(error.CutErrorCode(), ESPIPE);
        EXPECT_TRUE(std::string(error.what())
                        .ends_with("; \"standard output\" is left ending in a part line, which "
                                   "could not be cut off: Illegal seek (error 29)"))
            << error.what();
    }
    EXPECT_THROW(writer.Close(), IoError) << "the failure stays";
}
#endif

TEST(TextWriter, LeavesAFileThatAnotherWriterHoldsUntouched) {
    TempFolder folder;
    const std::string file = (folder.Path() / "KVORr.txt").string();
    TextWriter first(file);
    first.Write("first\r\n");
    first.Flush();

    try {
        TextWriter second(file);
        FAIL() << "a second writer must not open the file";
    } catch (const IoError& error) {
        EXPECT_EQ(error.Operation(), FileOperation::kShareForWriting);
        EXPECT_EQ(error.ErrorCode(), test_support::kHeldByAnother);
        EXPECT_EQ(error.FileName(), file);
    }
    try {
        CrLineReader reader(file);
        FAIL() << "a text reader must not open a file that is being written";
    } catch (const IoError& error) {
        EXPECT_EQ(error.Operation(), FileOperation::kShareForReading);
    }
    EXPECT_EQ(ReadBytes(file), "first\r\n") << "plain readers are not blocked";

    first.Close();
    TextWriter second(file);
    second.Close();
    EXPECT_EQ(ReadBytes(file), "") << "emptied once the first writer let go";
}

#if defined(_WIN32)
// Windows holds every program to the sharing, also those that never ask (flock binds only
// those that lock): while a run has its files, anyone may read them and nobody may write them.
TEST(TextFiles, OthersMayReadButNobodyMayWriteWhileOpen) {
    TempFolder folder;
    const std::string input = (folder.Path() / "KVOR.txt").string();
    const std::string report = (folder.Path() / "KVORr.txt").string();
    WriteBytes(input, "0101990000000\r\n");
    CrLineReader reader(input);
    TextWriter writer(report);
    writer.Write("    1. ");
    writer.Flush();
    for (const std::string& file : {input, report}) {
        SCOPED_TRACE(file);
        EXPECT_NO_THROW(ReadBytes(file)) << "others may read";
        EXPECT_FALSE(std::ofstream(file, std::ios::app).is_open()) << "nobody else may write";
    }
    EXPECT_EQ(ReadBytes(input), "0101990000000\r\n");
    EXPECT_EQ(ReadBytes(report), "    1. ");
}
#endif

}  // namespace
}  // namespace kvor
