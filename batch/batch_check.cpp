#include "batch/batch_check.h"

#include "batch/check_lines.h"
#include "platform/standard_streams.h"
#include "platform/text_reader.h"
#include "platform/text_writer.h"

namespace kvor {
namespace {

constexpr std::string_view kStandardStream = "-";

TextReader OpenInput(const std::string& name) {
    if (name == kStandardStream) {
        return TextReader(StandardInput(), kStandardInputName);
    }
    return TextReader(name);
}

TextWriter CreateReport(const std::string& name) {
    if (name == kStandardStream) {
        return TextWriter(StandardOutput(), kStandardOutputName, TextWriter::kDefaultBufferSize,
                          TextWriter::Writing::kInBackground);
    }
    return TextWriter(name, TextWriter::kDefaultBufferSize, TextWriter::Writing::kInBackground);
}

}  // namespace

std::int32_t LineCount = 0;
std::int32_t InvalidCount = 0;

void RunBatchCheck() {
    RunBatchCheck("KVOR.txt", "KVORr.txt");
}

void RunBatchCheck(const std::string& input_name, const std::string& report_name) {
    TextReader input = OpenInput(input_name);
    // The first end-of-input test reads the first block: an input that opens but cannot be read
    // then fails before the old report is emptied.
    input.AtEnd();
    // On any error from here on, the destructors close both files and the report's buffer
    // goes out first, so the report keeps every line finished before the error.
    // A helper thread writes the report while this one checks; CheckLines waits for it.
    TextWriter report = CreateReport(report_name);
    CheckLines(input, report, LineCount, InvalidCount);
    input.Close();
    report.Close();
}

}  // namespace kvor
