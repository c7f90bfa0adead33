#include "lists/statistics_table.h"

#include <initializer_list>

#include "lists/statistics_rows.h"

namespace kvor::lists {
namespace {

// Builds the tables' rows, adding the share column where the style asks for it.
class TableMaker {
  public:
    TableMaker(const TableStyle& style, std::uint64_t valid) : style_(style), valid_(valid) {}

    Table Start(std::initializer_list<std::string> header) const {
        Table table{header, {}};
        if (style_.with_shares) {
            table.header.push_back("%");
        }
        return table;
    }

    // A row of a label and counts; the share is that of the last count.
    void AddRow(Table& table, std::string label,
                std::initializer_list<std::uint64_t> counts) const {
        std::vector<std::string> row = {std::move(label)};
        for (const std::uint64_t count : counts) {
            row.push_back(std::to_string(count));
        }
        if (style_.with_shares) {
            row.push_back(Percent(*(counts.end() - 1), valid_));
        }
        table.rows.push_back(std::move(row));
    }

  private:
    const TableStyle& style_;
    std::uint64_t valid_;
};

}  // namespace

StatisticsTables MakeStatisticsTables(const Statistics& statistics, const TableStyle& style) {
    StatisticsTables result;
    result.title = "Statistics as of " + IsoDate(statistics.as_of);

    Table summary{{"List", "Count"}, {}};
    for (const CountRow& row : SummaryRows(statistics)) {
        summary.rows.push_back({row.label, std::to_string(row.count)});
    }
    result.tables.push_back(std::move(summary));

    const TableMaker maker(style, statistics.sex.Total());
    Table sex = maker.Start({"Sex", "Count"});
    maker.AddRow(sex, "male", {statistics.sex.male});
    maker.AddRow(sex, "female", {statistics.sex.female});
    result.tables.push_back(std::move(sex));

    Table age = maker.Start({"Age", "Male", "Female", "Total"});
    for (std::size_t group = 0; group < kAgeGroupCount; ++group) {
        const SexCounts& in_group = statistics.age[group];
        maker.AddRow(
            age,
            style.age_label != nullptr ? style.age_label(group) : std::string(AgeGroupName(group)),
            {in_group.male, in_group.female, in_group.Total()});
    }
    result.tables.push_back(std::move(age));

    Table decade = maker.Start({"Decade", "Count"});
    for (const DecadeCount& entry : statistics.decades) {
        maker.AddRow(decade, std::to_string(entry.decade), {entry.count});
    }
    result.tables.push_back(std::move(decade));

    Table region = maker.Start({"Region", "Count"});
    for (const RegionCount& entry : statistics.regions) {
        maker.AddRow(region, RegionCode(entry.code) + " " + std::string(RegionLabel(entry.code)),
                     {entry.count});
    }
    result.tables.push_back(std::move(region));
    return result;
}

}  // namespace kvor::lists
