#include "batch/batch_check.h"

#include <optional>

#include "batch/check_lines.h"
#include "platform/io/cr_line_reader.h"
#include "platform/io/file_identity.h"
#include "platform/io/io_error.h"
#include "platform/io/standard_streams.h"
#include "platform/io/text_writer.h"

namespace kvor {
namespace {

constexpr std::string_view kStandardStream = "-";

void OpenInput(std::optional<CrLineReader>& input, const std::string& name) {
    if (name == kStandardStream) {
        input.emplace(StandardInput(), kStandardInputName);
    } else {
        input.emplace(name);
    }
}

// The report's name in messages.
std::string ReportName(const std::string& name) {
    return name == kStandardStream ? kStandardOutputName : name;
}

// Rethrows `error`; when it is a refusal to share a file that both names of the run stand for,
// as the error that says the report is the input: the run itself holds the file, not another
// program.
[[noreturn]] void RethrowSaying(const IoError& error, const std::string& input_name,
                                const std::string& report_name) {
    if (error.Operation() == FileOperation::kShareForReading ||
        error.Operation() == FileOperation::kShareForWriting) {
        const auto input = input_name == kStandardStream
                               ? IdentifyStandardStream(StandardStream::kInput)
                               : IdentifyFile(input_name);
        const auto report = report_name == kStandardStream
                                ? IdentifyStandardStream(StandardStream::kOutput)
                                : IdentifyFile(report_name);
        if (input && report && *input == *report) {
            throw IoError(FileOperation::kWriteOverInput, ReportName(report_name),
                          error.ErrorCode());
        }
    }
    throw error;
}

// The report is written in this thread: measured on two-core machines, a helper thread that
// writes while this one checks costs more than it saves (the buffers it hands back are hot in
// the other core's cache, so filling them again is slower), and on a busy desktop there is no
// second core to gain from.
void CreateReport(std::optional<TextWriter>& report, const std::string& name) {
    if (name == kStandardStream) {
        report.emplace(StandardOutput(), kStandardOutputName);
    } else {
        report.emplace(name);
    }
}

}  // namespace

std::int64_t LineCount = 0;
std::int64_t InvalidCount = 0;

void RunBatchCheck() {
    RunBatchCheck("KVOR.txt", "KVORr.txt");
}

void RunBatchCheck(const std::string& input_name, const std::string& report_name) {
    std::optional<CrLineReader> input;
    std::optional<TextWriter> report;
    try {
        OpenInput(input, input_name);
        // The first end-of-input test reads the first block: an input that opens but cannot be
        // read then fails before the old report is emptied.
        input->AtEnd();
        CreateReport(report, report_name);
    } catch (const IoError& error) {
        RethrowSaying(error, input_name, report_name);
    }
    // On any error from here on, the destructors close both files and the report's buffer
    // goes out first, so the report keeps every line finished before the error.
    CheckLines(*input, *report, LineCount, InvalidCount);
    input->Close();
    report->Close();
}

}  // namespace kvor
