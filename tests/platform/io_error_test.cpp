#include "platform/io_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kvor {
namespace {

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

}  // namespace
}  // namespace kvor
