#include "lists/statistics_csv.h"

#include "lists/statistics_table.h"

namespace kvor::lists {
namespace {

// "5 to 9" and "100 and over": "5-9" would open as the 5th of September.
std::string AgeLabel(std::size_t group) {
    if (group + 1 == kAgeGroupCount) {
        return std::to_string(group * 5) + " and over";
    }
    return std::to_string(group * 5) + " to " + std::to_string(group * 5 + 4);
}

// RFC 4180 quoting, for a cell that holds the separator, a quote or a line break.
std::string Cell(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

void AppendRow(std::string& out, const std::vector<std::string>& row) {
    for (std::size_t column = 0; column < row.size(); ++column) {
        if (column != 0) {
            out += ';';
        }
        out += Cell(row[column]);
    }
    out += "\r\n";
}

}  // namespace

StatisticsTables StatisticsCsvTables(const Statistics& statistics) {
    // No shares: "12.5" opens as a date where the decimal mark is a comma, the very places
    // that use ;-separated files.
    return MakeStatisticsTables(statistics, {.age_label = AgeLabel, .with_shares = false});
}

std::string StatisticsCsv(const Statistics& statistics) {
    const StatisticsTables tables = StatisticsCsvTables(statistics);
    std::string out;
    AppendRow(out, {tables.title});
    for (const Table& table : tables.tables) {
        out += "\r\n";
        AppendRow(out, table.header);
        for (const auto& row : table.rows) {
            AppendRow(out, row);
        }
    }
    return out;
}

}  // namespace kvor::lists
