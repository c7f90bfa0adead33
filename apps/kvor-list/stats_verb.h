// What kvor-list stats does, in parts, for a caller that writes the statistics more than once
// (the window writes a workbook and a page from one reading).
#pragma once

#include <optional>
#include <string>

#include "apps/kvor-list/result_output.h"
#include "apps/kvor-list/verb_options.h"
#include "lists/statistics.h"

namespace kvor::list_command {

struct StatisticsRun {
    lists::Statistics statistics;
    std::string list_name;
    std::string summary;     // the command's one-line summary
    lists::ListTally tally;  // what it is made of
    bool all_valid = true;
};

// Reads the first list of `options` and counts its distinct valid numbers. Throws ListError.
StatisticsRun ReadStatistics(const VerbOptions& options, lists::CalendarDate as_of);

// Writes the statistics in the output's format (text, CSV, JSON, HTML or an Excel sheet).
void WriteStatistics(ResultOutput& output, const lists::Statistics& statistics,
                     const std::string& list_name);

// "2024-02-29" as a date, today's when not given. Throws UsageError.
lists::CalendarDate StatisticsDate(const std::optional<std::string>& text);

}  // namespace kvor::list_command
