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
        return TextWriter(StandardOutput(), kStandardOutputName);
    }
    return TextWriter(name);
}

}  // namespace

std::int32_t LineCount = 0;
std::int32_t InvalidCount = 0;

void RunBatchCheck() {
    TextReader input("KVOR.txt");
    // The first end-of-input test reads the first block: an input that opens but cannot be read
    // then fails before the old report is emptied.
    input.AtEnd();
    // On any error from here on, the destructors close both files and the report's buffer
    // goes out first, so the report keeps every line finished before the error.
    TextWriter report("KVORr.txt");
    CheckLines(input, report);
    input.Close();
    report.Close();
}

void RunBatchCheck(const std::string& input_name, const std::string& report_name) {
    TextReader input = OpenInput(input_name);
    input.AtEnd();  // as above: an unreadable input fails before the report is touched
    TextWriter report = CreateReport(report_name);
    CheckLines(input, report);
    input.Close();
    report.Close();
}

}  // namespace kvor
