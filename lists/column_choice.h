// Which column of a table (CSV or Excel) holds the numbers, and whether it has a header row.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "lists/csv_reader.h"

namespace kvor::lists {

struct ColumnChoice {
    std::size_t index = 0;  // 0-based
    bool header = false;    // the first row names the columns and is no entry
};

// Chooses from the first rows of a table. `wanted` is a column's header (ASCII letters
// compared without case) or its 1-based number; without it, the column where most fields look
// like numbers (12 or 13 digits). A first row with no field that looks like a number is a
// header row. Throws ListError naming `file_name` when the column named does not exist or no
// column holds numbers; nothing for a table without rows.
std::optional<ColumnChoice> ChooseColumn(const std::vector<CsvRecord>& first_rows,
                                         const std::optional<std::string>& wanted,
                                         const std::string& file_name);

}  // namespace kvor::lists
