// kvor-batch: runs the batch check without the window program, in the current folder or on any
// two files.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "apps/about/version_text.h"
#include "apps/kvor-batch/report_name.h"
#include "apps/kvor-batch/summary.h"
#include "batch/batch_check.h"
#include "platform/io/command_line.h"
#include "platform/io/console_message.h"
#include "platform/io/console_pause.h"
#include "platform/io/visible_text.h"

namespace {

constexpr int kDone = 0;
constexpr int kFileError = 1;
constexpr int kUsageError = 2;
constexpr int kResultLost = 2;  // the summary or the help could not be written, as coreutils say

constexpr std::string_view kUsage =
    "Usage: kvor-batch [INPUT [REPORT]]\n"
    "       kvor-batch --help | --version\n";

constexpr std::string_view kHelp =
    "\n"
    "Checks every line of INPUT as a 13-digit citizen number and writes the REPORT: one line\n"
    "per input line, numbered, each failing line marked \"(?)\" with a running count of the\n"
    "failures. INPUT defaults to \"KVOR.txt\" in the current folder. REPORT defaults to the\n"
    "input's name with \"r\" after its stem, beside it (\"Radnici.txt\" gives \"Radnicir.txt\"),\n"
    "and to \"KVORr.txt\" in the current folder for standard input. \"-\" is standard input or\n"
    "output (a file called \"-\" is \"./-\"). The input is never changed, and an old report is\n"
    "left as it was when the input cannot be read.\n"
    "Input lines end with CR LF or CR (a lone LF stays in the line); byte 26 ends the input.\n"
    "On success it prints the number of lines read and failing, to standard error when the\n"
    "report goes to standard output.\n"
    "\n"
    "  -h, --help  this text\n"
    "  --version   the version and the copyright\n"
    "\n"
    "Exit status: 0 when the report is written, 1 on a file error, 2 on a usage error or when\n"
    "this text or the summary cannot be written.\n";

using kvor::MessageStream;
using kvor::WriteMessage;
using kvor::WriteResult;

int UsageError(const std::string& problem) {
    WriteMessage(MessageStream::kError, "kvor-batch: " + problem + "\n" + std::string(kUsage));
    return kUsageError;
}

// Writes the summary or the help; when that fails, says so and returns kResultLost.
int PutResult(MessageStream stream, const std::string& text) {
    try {
        WriteResult(stream, text);
    } catch (const std::exception& error) {
        WriteMessage(MessageStream::kError, "kvor-batch: " + std::string(error.what()) + "\n");
        return kResultLost;
    }
    return kDone;
}

// The report when none is named: beside a named input, in the current folder for standard input.
std::string DefaultReportName(const std::string& input) {
    return input == "-" ? std::string("KVORr.txt") : kvor::ReportNameBeside(input);
}

}  // namespace

int main(int argc, char** argv) {
    // Started from Explorer, the console closes with the program: its last words stay readable.
    const kvor::ConsolePause pause;
    std::vector<std::string> files;
    bool options_end = false;
    for (const std::string& argument : kvor::CommandLineArguments(argc, argv)) {
        if (!options_end && (argument == "--help" || argument == "-h")) {
            return PutResult(MessageStream::kOutput, std::string(kUsage) + std::string(kHelp));
        }
        if (!options_end && argument == "--version") {
            return PutResult(MessageStream::kOutput, kvor::VersionText("kvor-batch"));
        }
        if (!options_end && argument == "--") {
            options_end = true;
        } else if (!options_end && argument.size() > 1 && argument.starts_with('-')) {
            return UsageError("unexpected argument \"" + kvor::VisibleName(argument) + "\"");
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() > 2) {
        return UsageError("unexpected argument \"" + kvor::VisibleName(files[2]) + "\"");
    }
    if (files.size() > 0 && files[0].empty()) {
        return UsageError("the input's name is empty");
    }
    if (files.size() > 1 && files[1].empty()) {
        return UsageError("the report's name is empty");
    }
    const std::string input = files.size() > 0 ? files[0] : "KVOR.txt";
    const std::string report = files.size() > 1 ? files[1] : DefaultReportName(input);
    try {
        if (report != "-") {
            kvor::RefuseSummaryOverFiles(input, report);
        }
        if (files.empty()) {
            kvor::RunBatchCheck();
        } else {
            kvor::RunBatchCheck(input, report);
        }
    } catch (const std::exception& error) {
        // A file's error, or e.g. no memory for the buffers, or no thread to write with.
        WriteMessage(MessageStream::kError, "kvor-batch: " + std::string(error.what()) + "\n");
        return kFileError;
    }
    return PutResult(report == "-" ? MessageStream::kError : MessageStream::kOutput,
                     kvor::Summary(kvor::LineCount, kvor::InvalidCount));
}
