#include "platform/io/io_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/system_errors.h"

namespace kvor {
namespace {

#if !defined(_WIN32)
TEST(IoError, NamesTheFileWhatFailedAndTheSystemsReason) {
    const struct {
        FileOperation operation;
        int error;
        const char* message;
    } cases[] = {
        {FileOperation::kOpenForReading, ENOENT,
         "Cannot open \"KVOR.txt\" for reading: No such file or directory (error 2)"},
        {FileOperation::kCreate, EISDIR, "Cannot create \"KVOR.txt\": Is a directory (error 21)"},
        {FileOperation::kRead, EIO, "Cannot read from \"KVOR.txt\": Input/output error (error 5)"},
        {FileOperation::kWrite, ENOSPC,
         "Cannot write to \"KVOR.txt\": No space left on device (error 28)"},
        {FileOperation::kClose, EIO, "Cannot close \"KVOR.txt\": Input/output error (error 5)"},
        {FileOperation::kShareForWriting, EWOULDBLOCK,
         "Cannot open \"KVOR.txt\" for writing while another program uses it: Resource "
         "temporarily unavailable (error 11)"},
        {FileOperation::kShareForReading, EWOULDBLOCK,
         "Cannot open \"KVOR.txt\" for reading while another program holds it (writing to it, "
         "or keeping others from reading it): Resource temporarily unavailable (error 11)"},
        {FileOperation::kWriteOverInput, EWOULDBLOCK,
         "Cannot write the report to \"KVOR.txt\": it is the input"},
        {FileOperation::kReadClosed, EBADF, "Cannot read from \"KVOR.txt\": it is closed"},
        {FileOperation::kWriteClosed, EBADF, "Cannot write to \"KVOR.txt\": it is closed"},
        {FileOperation::kSummaryOverReport, 0,
         "Cannot write the summary to standard output: it is the report \"KVOR.txt\""},
        {FileOperation::kSummaryOverInput, 0,
         "Cannot write the summary to standard output: it is the input \"KVOR.txt\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const IoError error(c.operation, "KVOR.txt", c.error);
        EXPECT_STREQ(error.what(), c.message);
        EXPECT_EQ(error.Operation(), c.operation);
        EXPECT_EQ(error.FileName(), "KVOR.txt");
        EXPECT_EQ(error.ErrorCode(), c.error);
    }
}
#else
// Windows words its reasons in the user's language, and Wine words them its own way: the
// reason is the system's one line, between what failed and the code.
TEST(IoError, NamesTheFileWhatFailedAndTheSystemsReason) {
    const struct {
        FileOperation operation;
        int error;
        std::string before;
    } cases[] = {
        {FileOperation::kOpenForReading, test_support::kNoSuchFile,
         "Cannot open \"KVOR.txt\" for reading: "},
        {FileOperation::kCreate, test_support::kReadOnly, "Cannot create \"KVOR.txt\": "},
        {FileOperation::kShareForWriting, test_support::kHeldByAnother,
         "Cannot open \"KVOR.txt\" for writing while another program uses it: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const IoError error(c.operation, "KVOR.txt", c.error);
        const std::string message = error.what();
        const std::string after = " (error " + std::to_string(c.error) + ")";
        ASSERT_TRUE(message.starts_with(c.before)) << message;
        ASSERT_TRUE(message.ends_with(after)) << message;
        const std::string reason =
            message.substr(c.before.size(), message.size() - c.before.size() - after.size());
        EXPECT_GT(reason.size(), 3u) << message;
        EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << message;
        EXPECT_NE(reason.back(), '.') << message;
        EXPECT_EQ(error.ErrorCode(), c.error);
    }
    const IoError unknown(FileOperation::kRead, "KVOR.txt", 0x7fff'fff0);
    EXPECT_STREQ(unknown.what(), "Cannot read from \"KVOR.txt\": Unknown error (error 2147483632)");
}
#endif

}  // namespace
}  // namespace kvor
