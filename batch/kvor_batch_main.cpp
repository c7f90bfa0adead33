// kvor-batch: runs the batch check in the current folder, without the window program.
#include <cstdio>
#include <exception>
#include <string_view>

#include "batch/batch_check.h"
#include "platform/io_error.h"

namespace {

constexpr int kDone = 0;
constexpr int kFileError = 1;
constexpr int kUsageError = 2;

constexpr std::string_view kHelp =
    "Usage: kvor-batch\n"
    "\n"
    "Checks every line of \"KVOR.txt\" in the current folder as a 13-digit citizen number\n"
    "and writes the report \"KVORr.txt\" next to it: one line per input line, numbered,\n"
    "each failing line marked \"(?)\" with a running count of the failures.\n"
    "On success it prints the number of lines read and failing.\n"
    "\n"
    "Exit status: 0 when the report is written, 1 on a file error, 2 on a usage error.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fwrite(kHelp.data(), 1, kHelp.size(), stdout);
        return kDone;
    }
    if (argc > 1) {
        std::fprintf(stderr, "kvor-batch: unexpected argument \"%s\"\nUsage: kvor-batch [--help]\n",
                     argv[1]);
        return kUsageError;
    }
    try {
        kvor::RunBatchCheck();
    } catch (const kvor::IoError& error) {
        std::fprintf(stderr, "kvor-batch: %s\n", error.what());
        return kFileError;
    } catch (const std::exception& error) {  // e.g. no memory for a gigantic line
        std::fprintf(stderr, "kvor-batch: %s\n", error.what());
        return kFileError;
    }
    std::printf("%d lines read, %d failing\n", static_cast<int>(kvor::LineCount),
                static_cast<int>(kvor::InvalidCount));
    return kDone;
}
