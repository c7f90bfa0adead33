// The summary of a kvor-batch run, and where it may go.
#pragma once

#include <cstdint>
#include <string>

namespace kvor {

// "1 line read, 0 failing", "2 lines read, 1 failing", with its line end.
std::string Summary(std::int64_t lines, std::int64_t failing);

// Throws IoError when standard output, where the summary goes beside a report in a file, is
// the report or the input: the summary would be written into one of them. `input_name` and
// `report_name` as RunBatchCheck takes them ("-" for the standard streams).
void RefuseSummaryOverFiles(const std::string& input_name, const std::string& report_name);

}  // namespace kvor
