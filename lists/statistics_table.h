// A table of labels and counts, as the text and CSV forms of the statistics lay it out.
#pragma once

#include <string>
#include <vector>

#include "lists/statistics.h"

namespace kvor::lists {

struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// How one form writes what the tables hold.
struct TableStyle {
    // The age group's label; without one, its name (AgeGroupName).
    std::string (*age_label)(std::size_t group) = nullptr;
    // Shares of the valid numbers in per cent ("12.5"), in a column "%" after each count.
    bool with_shares;
};

struct StatisticsTables {
    std::string title;
    std::vector<Table> tables;
};

// The tables of the statistics, in the order every form shows them: the list's counts, sex,
// age by sex, decade, region ("71 Belgrade"). Counts are plain digits.
StatisticsTables MakeStatisticsTables(const Statistics& statistics, const TableStyle& style);

}  // namespace kvor::lists
