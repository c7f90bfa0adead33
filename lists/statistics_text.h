// The statistics as plain-text tables, for a terminal or a .txt file.
#pragma once

#include <string>

#include "lists/statistics.h"

namespace kvor::lists {

// Tables with aligned columns and LF line ends: the list's counts, then sex, age groups by sex,
// decades and regions with their names, each with its share of the valid numbers.
std::string StatisticsText(const Statistics& statistics);

}  // namespace kvor::lists
