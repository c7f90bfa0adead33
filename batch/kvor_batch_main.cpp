// kvor-batch: runs the batch check without the window program, in the current folder or on any
// two files.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_check.h"
#include "platform/io_error.h"

namespace {

constexpr int kDone = 0;
constexpr int kFileError = 1;
constexpr int kUsageError = 2;

constexpr std::string_view kUsage = "Usage: kvor-batch [INPUT [REPORT]]\n";

constexpr std::string_view kHelp =
    "\n"
    "Checks every line of INPUT as a 13-digit citizen number and writes the REPORT: one line\n"
    "per input line, numbered, each failing line marked \"(?)\" with a running count of the\n"
    "failures. INPUT defaults to \"KVOR.txt\" and REPORT to \"KVORr.txt\", both in the current\n"
    "folder. \"-\" is standard input or output (a file called \"-\" is \"./-\"). The input is "
    "never\n"
    "changed, and an old report is left as it was when the input cannot be read.\n"
    "Input lines end with CR LF or CR (a lone LF stays in the line); byte 26 ends the input.\n"
    "On success it prints the number of lines read and failing, to standard error when the\n"
    "report goes to standard output.\n"
    "\n"
    "Exit status: 0 when the report is written, 1 on a file error, 2 on a usage error.\n";

int UsageError(const std::string& problem) {
    std::fprintf(stderr, "kvor-batch: %s\n%.*s", problem.c_str(), static_cast<int>(kUsage.size()),
                 kUsage.data());
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!options_end && argument == "--help") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            std::fwrite(kHelp.data(), 1, kHelp.size(), stdout);
            return kDone;
        }
        if (!options_end && argument == "--") {
            options_end = true;
        } else if (!options_end && argument.size() > 1 && argument.starts_with('-')) {
            return UsageError("unexpected argument \"" + std::string(argument) + "\"");
        } else {
            files.emplace_back(argument);
        }
    }
    if (files.size() > 2) {
        return UsageError("unexpected argument \"" + files[2] + "\"");
    }
    if (files.size() > 0 && files[0].empty()) {
        return UsageError("the input's name is empty");
    }
    if (files.size() > 1 && files[1].empty()) {
        return UsageError("the report's name is empty");
    }
    const std::string input = files.size() > 0 ? files[0] : "KVOR.txt";
    const std::string report = files.size() > 1 ? files[1] : "KVORr.txt";
    try {
        if (files.empty()) {
            kvor::RunBatchCheck();
        } else {
            kvor::RunBatchCheck(input, report);
        }
    } catch (const kvor::IoError& error) {
        std::fprintf(stderr, "kvor-batch: %s\n", error.what());
        return kFileError;
    } catch (const std::exception&
                 error) {  // e.g. no memory for the buffers, or no thread to write with
        std::fprintf(stderr, "kvor-batch: %s\n", error.what());
        return kFileError;
    }
    std::fprintf(report == "-" ? stderr : stdout, "%d lines read, %d failing\n",
                 static_cast<int>(kvor::LineCount), static_cast<int>(kvor::InvalidCount));
    return kDone;
}
