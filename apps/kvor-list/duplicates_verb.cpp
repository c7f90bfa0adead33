// kvor-list duplicates: each entry that occurs more than once, with how often and where.
#include <algorithm>
#include <charconv>
#include <span>
#include <string>

#include "apps/kvor-check/number_answer.h"
#include "apps/kvor-list/result_output.h"
#include "apps/kvor-list/verbs.h"
#include "lists/duplicates.h"
#include "lists/worker_pool.h"

namespace kvor::list_command {
namespace {

// The groups a piece of the result holds: few enough that the pieces under way stay small.
constexpr std::size_t kGroupsPerPiece = 4096;

void AppendNumber(std::string& text, std::uint64_t value) {
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendLines(std::string& text, std::span<const std::uint64_t> lines, const char* separator) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        AppendNumber(text, lines[i]);
    }
}

void AppendText(std::string& text, const lists::EntryKeys& keys, std::uint64_t key) {
    if (lists::EntryKeys::IsNumber(key)) {
        char digits[13];
        lists::PutDigits(key, digits);
        text.append(digits, 13);
    } else {
        text += keys.Text(key);
    }
}

int RunDuplicates(const VerbOptions& options) {
    ResultOutput output(options, {OutputFormat::kText, OutputFormat::kCsv, OutputFormat::kJson,
                                  OutputFormat::kXlsx});
    lists::EntryKeys keys(options.restore_leading_zero);
    lists::ListReader reader(options.lists[0], options.reading);
    lists::WorkerPool pool;
    const lists::DuplicatesOutcome outcome = lists::FindDuplicates(reader, keys, pool);
    const OutputFormat format = output.Format();
    const bool table = format == OutputFormat::kCsv || format == OutputFormat::kXlsx;
    if (table) {
        output.Header({"number", "count", "lines"});
    }
    const std::size_t groups = outcome.groups.size();
    lists::MakeInOrder<std::string>(
        pool, table ? 0 : (groups + kGroupsPerPiece - 1) / kGroupsPerPiece,
        [&](std::size_t index, std::string& text, unsigned) {
            text.clear();
            const std::size_t end = std::min(groups, (index + 1) * kGroupsPerPiece);
            for (std::size_t g = index * kGroupsPerPiece; g < end; ++g) {
                const lists::DuplicateGroup& group = outcome.groups[g];
                if (format == OutputFormat::kJson) {
                    text += "{\"number\":";
                    AppendJsonString(text, keys.Text(group.key));
                    text += ",\"count\":";
                    AppendNumber(text, group.count);
                    text += ",\"lines\":[";
                    AppendLines(text, outcome.Lines(group), ",");
                    text += "]}\n";
                } else {
                    AppendText(text, keys, group.key);
                    text += ": ";
                    AppendNumber(text, group.count);
                    text += " times, lines ";
                    AppendLines(text, outcome.Lines(group), ", ");
                    text += '\n';
                }
            }
        },
        [&](std::size_t, std::string& text) { output.Write(text); });
    if (table) {
        std::string lines;
        for (const lists::DuplicateGroup& group : outcome.groups) {
            lines.clear();
            AppendLines(lines, outcome.Lines(group), ", ");
            output.Row({keys.Text(group.key), static_cast<std::uint64_t>(group.count), lines});
        }
    }
    output.Finish();
    const std::size_t repeated = outcome.groups.size();
    SaySummary(options,
               lists::DescribeTally(outcome.tally) + "; " + std::to_string(repeated) + " entr" +
                   (repeated == 1 ? "y occurs" : "ies occur") + " more than once",
               {outcome.tally});
    return repeated == 0 ? kNothingToReport : kSomethingToReport;
}

}  // namespace

const Verb& DuplicatesVerb() {
    static const Verb verb{
        {"duplicates", 1},
        "Usage: kvor-list duplicates [OPTION]... LIST\n",
        "Lists each entry of LIST that occurs more than once, in the order of its first\n"
        "appearance, with how often and on which lines (rows):\n"
        "  0101990000000: 2 times, lines 3, 17\n"
        "--json gives one object a line: {\"number\":\"...\",\"count\":N,\"lines\":[...]}.\n"
        "Exit status: 0 when no entry repeats, 1 when one does, 2 on an error.\n",
        RunDuplicates};
    return verb;
}

}  // namespace kvor::list_command
