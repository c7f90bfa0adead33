#include "apps/kvor-list/set_verb.h"

#include <cstring>

#include "apps/kvor-check/number_answer.h"
#include "apps/kvor-list/result_output.h"

namespace kvor::list_command {

const std::string_view kSetVerbHelp =
    "Each entry once, in the order of its first appearance (A before B), compared by its text\n"
    "as read; invalid entries take part like any other. The plain result is a list of one\n"
    "entry a line, ended by CR LF, that kvor-batch and kvor-list read back. CSV and Excel\n"
    "give the entry, the list it is taken from and its line there; --json gives\n"
    "{\"number\":\"...\",\"list\":\"A\"|\"B\",\"line\":N}. The summary counts each list's "
    "entries,\n"
    "repeats and invalid entries.\n"
    "Exit status: 0 when the result is empty, 1 when it is not, 2 on an error.\n";

int RunSetVerb(lists::SetOperation operation, const VerbOptions& options) {
    ResultOutput output(options, {OutputFormat::kText, OutputFormat::kCsv, OutputFormat::kJson,
                                  OutputFormat::kXlsx});
    lists::EntryKeys keys(options.restore_leading_zero);
    lists::ListReader first(options.lists[0], options.reading);
    lists::ListReader second(options.lists[1], options.SecondReading());
    if (output.Format() == OutputFormat::kCsv || output.Format() == OutputFormat::kXlsx) {
        output.Header({"number", "list", "line"});
    }
    std::string line;
    const lists::SetOutcome outcome = lists::RunSetOperation(
        operation, first, second, keys, [&](std::uint64_t key, int list, std::uint64_t at) {
            line.clear();
            switch (output.Format()) {
                case OutputFormat::kJson:
                    line = "{\"number\":";
                    AppendJsonString(line, keys.Text(key));
                    line += list == 0 ? ",\"list\":\"A\",\"line\":" : ",\"list\":\"B\",\"line\":";
                    line += std::to_string(at) + "}\n";
                    output.Write(line);
                    break;
                case OutputFormat::kCsv:
                case OutputFormat::kXlsx:
                    output.Row({keys.Text(key), list == 0 ? "A" : "B", at});
                    break;
                default:
                    if (lists::EntryKeys::IsNumber(key)) {
                        // Nearly every line of a result: no string built for it.
                        char digits[13];
                        lists::PutDigits(key, digits);
                        char text[15];
                        std::memcpy(text, digits, 13);
                        std::memcpy(text + 13, "\r\n", 2);
                        output.Write({text, 15});
                        break;
                    }
                    line = keys.Text(key);
                    line += "\r\n";
                    output.Write(line);
            }
        });
    output.Finish();
    const char* const name = operation == lists::SetOperation::kUnion          ? "union"
                             : operation == lists::SetOperation::kIntersection ? "intersection"
                                                                               : "difference";
    SaySummary(options,
               "A " + lists::DescribeTally(outcome.first) + "; B " +
                   lists::DescribeTally(outcome.second) + "; " + name + ": " +
                   std::to_string(outcome.result) + " entr" + (outcome.result == 1 ? "y" : "ies"),
               {outcome.first, outcome.second});
    return outcome.result == 0 ? kNothingToReport : kSomethingToReport;
}

}  // namespace kvor::list_command
