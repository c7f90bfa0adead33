// kvor-list compare: one list typed twice, compared entry by entry.
#include "apps/kvor-check/number_answer.h"
#include "apps/kvor-list/result_output.h"
#include "apps/kvor-list/verbs.h"
#include "lists/compare_lists.h"

namespace kvor::list_command {
namespace {

std::string_view KindName(lists::DifferenceKind kind) {
    switch (kind) {
        case lists::DifferenceKind::kChanged:
            return "changed";
        case lists::DifferenceKind::kMissing:
            return "missing";
        case lists::DifferenceKind::kAdded:
            return "added";
    }
    return {};
}

std::string Positions(const std::vector<std::size_t>& positions, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        text += (i > 0 ? separator : "") + std::to_string(positions[i]);
    }
    return text;
}

int RunCompare(const VerbOptions& options) {
    ResultOutput output(options, {OutputFormat::kText, OutputFormat::kCsv, OutputFormat::kJson,
                                  OutputFormat::kXlsx});
    lists::EntryKeys keys(options.restore_leading_zero);
    lists::ListReader first(options.lists[0], options.reading);
    lists::ListReader second(options.lists[1], options.SecondReading());
    if (output.Format() == OutputFormat::kCsv || output.Format() == OutputFormat::kXlsx) {
        output.Header({"kind", "first line", "second line", "first", "second", "positions",
                       "first valid", "second valid"});
    }
    std::string line;
    const lists::CompareOutcome outcome = lists::CompareLists(
        first, second, keys,
        [&](lists::DifferenceKind kind, const lists::DifferenceSide& a,
            const lists::DifferenceSide& b) {
            const std::string a_text = a.present ? keys.Text(a.key) : std::string();
            const std::string b_text = b.present ? keys.Text(b.key) : std::string();
            const bool a_valid = a.present && keys.Valid(a.key);
            const bool b_valid = b.present && keys.Valid(b.key);
            const std::vector<std::size_t> positions =
                a.present && b.present ? lists::DifferingPositions(a_text, b_text)
                                       : std::vector<std::size_t>();
            line.clear();
            switch (output.Format()) {
                case OutputFormat::kJson: {
                    const auto number = [](bool present, std::uint64_t value) {
                        return present ? std::to_string(value) : std::string("null");
                    };
                    const auto text = [&](bool present, const std::string& value) {
                        if (present) {
                            AppendJsonString(line, value);
                        } else {
                            line += "null";
                        }
                    };
                    const auto flag = [](bool present, bool value) {
                        return !present ? "null" : value ? "true" : "false";
                    };
                    line += "{\"kind\":\"" + std::string(KindName(kind)) +
                            "\",\"first_line\":" + number(a.present, a.line) +
                            ",\"second_line\":" + number(b.present, b.line) + ",\"first\":";
                    text(a.present, a_text);
                    line += ",\"second\":";
                    text(b.present, b_text);
                    line += ",\"positions\":[" + Positions(positions, ",") +
                            "],\"first_valid\":" + flag(a.present, a_valid) +
                            ",\"second_valid\":" + flag(b.present, b_valid) + "}\n";
                    output.Write(line);
                    break;
                }
                case OutputFormat::kCsv:
                case OutputFormat::kXlsx: {
                    const auto at = [](bool present, std::uint64_t value) {
                        return present ? Cell(value) : Cell("");
                    };
                    const auto valid = [](bool present, bool value) {
                        return !present ? "" : value ? "yes" : "no";
                    };
                    output.Row({std::string(KindName(kind)), at(a.present, a.line),
                                at(b.present, b.line), a_text, b_text, Positions(positions, " "),
                                valid(a.present, a_valid), valid(b.present, b_valid)});
                    break;
                }
                default: {
                    const auto side = [](const char* which, const lists::DifferenceSide& s,
                                         const std::string& value, bool is_valid) {
                        return std::string(which) + " line " + std::to_string(s.line) + ": " +
                               value + (is_valid ? " (valid)" : " (invalid)");
                    };
                    line = std::string(KindName(kind)) + ": ";
                    if (a.present) {
                        line += side("first", a, a_text, a_valid);
                    }
                    if (a.present && b.present) {
                        line += "; ";
                    }
                    if (b.present) {
                        line += side("second", b, b_text, b_valid);
                    }
                    if (!positions.empty()) {
                        line += "; position" + std::string(positions.size() == 1 ? " " : "s ") +
                                Positions(positions, ", ");
                    }
                    output.Write(line + "\n");
                }
            }
        });
    output.Finish();
    SaySummary(options,
               "first " + lists::DescribeTally(outcome.first) + "; second " +
                   lists::DescribeTally(outcome.second) + "; " +
                   std::to_string(outcome.Differences()) + " difference" +
                   Plural(outcome.Differences()) + ": " + std::to_string(outcome.changed) +
                   " changed, " + std::to_string(outcome.missing) + " missing, " +
                   std::to_string(outcome.added) + " added",
               {outcome.first, outcome.second});
    return outcome.Differences() == 0 ? kNothingToReport : kSomethingToReport;
}

}  // namespace

const Verb& CompareVerb() {
    static const Verb verb{
        {"compare", 2},
        "Usage: kvor-list compare [OPTION]... FIRST SECOND\n",
        "Compares two typings of one list entry by entry (double entry). For each difference\n"
        "it gives both texts, their lines, the digit positions (from 1) that differ, and which\n"
        "of the two passes the check. An entry left out of one typing, or added to it, is\n"
        "reported as missing (from SECOND) or added (in SECOND), as diff re-aligns lines,\n"
        "rather than making every later entry a difference:\n"
        "  changed: first line 2: 0101990000000 (valid); second line 2: 0101990000001 "
        "(invalid); position 13\n"
        "  missing: first line 5: 1505985710501 (valid)\n"
        "--json gives one object a line: "
        "{\"kind\":\"changed|missing|added\",\"first_line\":N|null,\n"
        "\"second_line\":N|null,\"first\":\"...\"|null,\"second\":\"...\"|null,\"positions\":[...],"
        "\n"
        "\"first_valid\":B|null,\"second_valid\":B|null}.\n"
        "Exit status: 0 when the typings agree, 1 when they differ, 2 on an error.\n",
        RunCompare};
    return verb;
}

}  // namespace kvor::list_command
