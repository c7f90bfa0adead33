#include "apps/kvor-batch/summary.h"

#include <optional>

#include "platform/io/file_identity.h"
#include "platform/io/io_error.h"
#include "platform/io/standard_streams.h"

namespace kvor {

std::string Summary(std::int64_t lines, std::int64_t failing) {
    return std::to_string(lines) + (lines == 1 ? " line" : " lines") + " read, " +
           std::to_string(failing) + " failing\n";
}

void RefuseSummaryOverFiles(const std::string& input_name, const std::string& report_name) {
    const std::optional<FileIdentity> output = IdentifyStandardStream(StandardStream::kOutput);
    if (!output) {
        return;  // a terminal, a pipe, a device, or closed
    }
    if (IdentifyFile(report_name) == output) {
        throw IoError(FileOperation::kSummaryOverReport, report_name, 0);
    }
    const std::optional<FileIdentity> input = input_name == "-"
                                                  ? IdentifyStandardStream(StandardStream::kInput)
                                                  : IdentifyFile(input_name);
    if (input == output) {
        throw IoError(FileOperation::kSummaryOverInput,
                      input_name == "-" ? kStandardInputName : input_name, 0);
    }
}

}  // namespace kvor
