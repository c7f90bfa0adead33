// The statistics as ;-separated tables that a spreadsheet opens.
#pragma once

#include <string>

#include "lists/statistics.h"
#include "lists/statistics_table.h"

namespace kvor::lists {

// The tables of StatisticsText, one after another with an empty line between them, each with
// its header row; CR LF line ends. No cell is one that a spreadsheet turns into a date or a
// number that loses a digit: age groups are written "5 to 9", regions as "07 name".
std::string StatisticsCsv(const Statistics& statistics);

// The tables that StatisticsCsv writes, for a workbook's sheet as well.
StatisticsTables StatisticsCsvTables(const Statistics& statistics);

}  // namespace kvor::lists
