// kvor-list stats: sex, age, decade of birth and region over a list's distinct valid numbers.
#include <ctime>

#include "apps/kvor-list/stats_verb.h"

#include "apps/kvor-list/result_output.h"
#include "apps/kvor-list/verbs.h"
#include "lists/statistics.h"
#include "lists/statistics_csv.h"
#include "lists/statistics_html.h"
#include "lists/statistics_json.h"
#include "lists/statistics_reading.h"
#include "lists/statistics_text.h"
#include "lists/text_rules.h"
#include "lists/worker_pool.h"

namespace kvor::list_command {
namespace {

// "2024-02-29" as a date; today's when not given. Throws UsageError.
lists::CalendarDate AsOf(const std::optional<std::string>& text) {
    if (!text) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
#if defined(_WIN32)
        localtime_s(&local, &now);
#else
        localtime_r(&now, &local);
#endif
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }
    const std::string& date = *text;
    const bool shaped = date.size() == 10 && date[4] == '-' && date[7] == '-' &&
                        lists::AllDigits(date.substr(0, 4)) &&
                        lists::AllDigits(date.substr(5, 2)) && lists::AllDigits(date.substr(8, 2));
    if (shaped) {
        const int year = std::stoi(date.substr(0, 4));
        const int month = std::stoi(date.substr(5, 2));
        const int day = std::stoi(date.substr(8, 2));
        constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        if (month >= 1 && month <= 12 && day >= 1 &&
            day <= (month == 2 && !leap ? 28 : kDays[month - 1])) {
            return {year, month, day};
        }
    }
    throw UsageError("--as-of wants a date as YYYY-MM-DD, not \"" + date + "\"");
}

// The tables one below the other, a row apart, counts as numbers.
void WriteStatisticsSheet(ResultOutput& output, const lists::Statistics& statistics) {
    const lists::StatisticsTables tables = lists::StatisticsCsvTables(statistics);
    output.Header({tables.title});
    const auto cells = [](const std::vector<std::string>& texts) {
        std::vector<Cell> row;
        for (const std::string& text : texts) {
            if (!text.empty() && text.size() < 19 && lists::AllDigits(text)) {
                row.emplace_back(static_cast<std::int64_t>(std::stoll(text)));
            } else {
                row.emplace_back(text);
            }
        }
        return row;
    };
    for (const lists::Table& table : tables.tables) {
        output.Row({});
        std::vector<Cell> header;
        for (const std::string& name : table.header) {
            header.emplace_back(name);
        }
        output.Row(header);
        for (const auto& row : table.rows) {
            output.Row(cells(row));
        }
    }
}

int RunStats(const VerbOptions& options) {
    const lists::CalendarDate as_of = AsOf(options.as_of);
    ResultOutput output(options, {OutputFormat::kText, OutputFormat::kCsv, OutputFormat::kJson,
                                  OutputFormat::kHtml, OutputFormat::kXlsx});
    const StatisticsRun run = ReadStatistics(options, as_of);
    WriteStatistics(output, run.statistics, run.list_name);
    output.Finish();
    SaySummary(options, run.summary, {run.tally});
    return run.all_valid ? kNothingToReport : kSomethingToReport;
}

}  // namespace

StatisticsRun ReadStatistics(const VerbOptions& options, lists::CalendarDate as_of) {
    lists::EntryKeys keys(options.restore_leading_zero);
    lists::ListReader reader(options.lists[0], options.reading);
    lists::WorkerPool pool;
    lists::StatisticsReading reading = lists::ReadListStatistics(reader, keys, as_of, pool);
    const std::uint64_t valid = reading.distinct_valid;
    return {std::move(reading.statistics), reader.Name(),
            lists::DescribeTally(reading.tally) + "; " + std::to_string(valid) +
                " different valid number" + Plural(valid),
            reading.tally, reading.tally.invalid == 0};
}

void WriteStatistics(ResultOutput& output, const lists::Statistics& statistics,
                     const std::string& list_name) {
    switch (output.Format()) {
        case OutputFormat::kJson:
            output.Write(lists::StatisticsJson(statistics));
            break;
        case OutputFormat::kCsv:
            output.Write(lists::StatisticsCsv(statistics));
            break;
        case OutputFormat::kHtml:
            output.Write(lists::StatisticsHtml(statistics, list_name));
            break;
        case OutputFormat::kXlsx:
            WriteStatisticsSheet(output, statistics);
            break;
        default:
            output.Write(lists::StatisticsText(statistics));
    }
}

lists::CalendarDate StatisticsDate(const std::optional<std::string>& text) {
    return AsOf(text);
}

const Verb& StatsVerb() {
    static const Verb verb{
        {"stats", 1, true},
        "Usage: kvor-list stats [OPTION]... [--as-of YYYY-MM-DD] LIST\n",
        "Counts the distinct valid numbers of LIST by sex, by age in full years on the day\n"
        "given (default: today) in five-year groups 0-4 ... 95-99 and 100+, by decade of birth\n"
        "and by region, with the entries, the invalid ones by reason, the repeats and the\n"
        "leading zeros lost counted beside them. -o FILE.html writes one self-contained page\n"
        "with the tables, an age-sex pyramid and bar charts; -o FILE.xlsx the CSV form's\n"
        "tables on one sheet. --json gives one object:\n"
        "{\"entries\":N,\"distinct\":N,\"valid\":N,\"invalid\":{REASON:N,...},\"duplicates\":N,\n"
        "\"leading_zero_lost\":N,\"sex\":{\"male\":N,\"female\":N},\"age\":{\"0-4\":N,...},\n"
        "\"decade\":{\"1950\":N,...},\"region\":{\"71\":N,...},\"born_after_as_of\":N};\n"
        "\"invalid\" and \"duplicates\" count entries, each time they occur (\"duplicates\" the\n"
        "entries beyond each one's first); \"born_after_as_of\" the valid numbers born after\n"
        "the --as-of day, which have no age (and are counted in sex, decade and region).\n"
        "Exit status: 0 when every entry is valid, 1 when one is not, 2 on an error.\n",
        RunStats};
    return verb;
}

}  // namespace kvor::list_command
