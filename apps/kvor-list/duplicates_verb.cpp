// kvor-list duplicates: each entry that occurs more than once, with how often and where.
#include "apps/kvor-check/number_answer.h"
#include "apps/kvor-list/result_output.h"
#include "apps/kvor-list/verbs.h"
#include "lists/duplicates.h"

namespace kvor::list_command {
namespace {

std::string LineList(const std::vector<std::uint64_t>& lines, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i > 0 ? separator : "") + std::to_string(lines[i]);
    }
    return text;
}

int RunDuplicates(const VerbOptions& options) {
    ResultOutput output(options, {OutputFormat::kText, OutputFormat::kCsv, OutputFormat::kJson,
                                  OutputFormat::kXlsx});
    lists::EntryKeys keys(options.restore_leading_zero);
    lists::ListReader reader(options.lists[0], options.reading);
    const lists::DuplicatesOutcome outcome = lists::FindDuplicates(reader, keys);
    if (output.Format() == OutputFormat::kCsv || output.Format() == OutputFormat::kXlsx) {
        output.Header({"number", "count", "lines"});
    }
    std::string line;
    for (const lists::DuplicateGroup& group : outcome.groups) {
        const std::string text = keys.Text(group.key);
        const auto count = static_cast<std::uint64_t>(group.lines.size());
        switch (output.Format()) {
            case OutputFormat::kJson:
                line = "{\"number\":";
                AppendJsonString(line, text);
                line += ",\"count\":" + std::to_string(count) + ",\"lines\":[" +
                        LineList(group.lines, ",") + "]}\n";
                output.Write(line);
                break;
            case OutputFormat::kCsv:
            case OutputFormat::kXlsx:
                output.Row({text, count, LineList(group.lines, ", ")});
                break;
            default:
                output.Write(text + ": " + std::to_string(count) + " times, lines " +
                             LineList(group.lines, ", ") + "\n");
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
