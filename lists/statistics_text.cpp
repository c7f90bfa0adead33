#include "lists/statistics_text.h"

#include <algorithm>

#include "lists/statistics_table.h"

namespace kvor::lists {
namespace {

// The label column left-aligned, the counts right-aligned, two spaces between columns.
void AppendTable(std::string& out, const Table& table) {
    std::vector<std::size_t> widths(table.header.size(), 0);
    const auto measure = [&widths](const std::vector<std::string>& row) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], row[column].size());
        }
    };
    measure(table.header);
    std::for_each(table.rows.begin(), table.rows.end(), measure);
    const auto append_row = [&out, &widths](const std::vector<std::string>& row) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            const std::size_t padding = widths[column] - row[column].size();
            if (column == 0) {
                out.append(row[column]).append(padding, ' ');
            } else {
                out.append(2 + padding, ' ').append(row[column]);
            }
        }
        out += '\n';
    };
    append_row(table.header);
    for (const auto& row : table.rows) {
        append_row(row);
    }
}

}  // namespace

std::string StatisticsText(const Statistics& statistics) {
    const StatisticsTables tables = MakeStatisticsTables(statistics, {.with_shares = true});
    std::string out = tables.title + "\n";
    for (const Table& table : tables.tables) {
        out += "\n";
        AppendTable(out, table);
    }
    return out;
}

}  // namespace kvor::lists
