// kvor-list check: every entry of a list checked, with its line, why it fails or what it holds.
#include "apps/kvor-check/number_answer.h"
#include "apps/kvor-list/result_output.h"
#include "apps/kvor-list/verbs.h"
#include "check/region_names.h"
#include "lists/entry_keys.h"
#include "lists/keyed_reading.h"
#include "lists/list_error.h"
#include "lists/text_rules.h"

namespace kvor::list_command {
namespace {

// The note on an entry of 12 digits that passes the check with a 0 in front, and its JSON value.
struct LeadingZeroNote {
    std::string_view text;
    std::string_view json;
};
constexpr LeadingZeroNote kLost{"leading zero lost", "lost"};
constexpr LeadingZeroNote kRestored{"leading zero restored", "restored"};

std::string TwoPlaces(std::int32_t value) {
    std::string text = std::to_string(value);
    return value >= 0 && value < 10 ? "0" + text : text;
}

std::string_view SexOf(const NumberDetails& details) {
    const std::string_view serial = details.serial;
    if (serial.size() != 3 || !lists::AllDigits(serial)) {
        return {};
    }
    return serial[0] >= '5' ? "female" : "male";
}

int RunCheck(const VerbOptions& options) {
    ResultOutput output(options, {OutputFormat::kText, OutputFormat::kCsv, OutputFormat::kJson,
                                  OutputFormat::kXlsx});
    lists::ListReader reader(options.lists[0], options.reading);
    lists::ListTally tally;
    lists::NameTally(tally, reader);
    if (output.Format() == OutputFormat::kCsv || output.Format() == OutputFormat::kXlsx) {
        output.Header(
            {"line", "number", "valid", "reason", "born", "sex", "region", "region name", "note"});
    }
    lists::RawEntry entry;
    std::string text;
    std::string line;
    while (reader.Next(entry)) {
        text.assign(entry.text);
        const bool lost = !entry.too_long && lists::LostLeadingZero(text);
        tally.leading_zero_lost += lost;
        if (lost && options.restore_leading_zero) {
            text.insert(0, 1, '0');
            ++tally.restored;
        }
        if (entry.too_long) {
            text += "...";
        }
        NumberDetails details = ExplainCitizenNumber(text);
        if (entry.too_long) {
            details = NumberDetails{};
            details.failed = FailedRule::kLength;
        }
        ++tally.entries;
        const bool valid = details.failed == FailedRule::kNone;
        tally.invalid += !valid;
        const LeadingZeroNote note =
            lost ? (options.restore_leading_zero ? kRestored : kLost) : LeadingZeroNote{};
        line.clear();
        switch (output.Format()) {
            case OutputFormat::kJson:
                AppendJsonAnswer(line, text, details);
                // kvor-check's object, its line added at its end, and what became of a lost zero.
                line.resize(line.size() - 2);
                line += ",\"line\":" + std::to_string(entry.line);
                if (!note.json.empty()) {
                    line += ",\"leading_zero\":\"" + std::string(note.json) + "\"";
                }
                line += "}\n";
                output.Write(line);
                break;
            case OutputFormat::kCsv:
            case OutputFormat::kXlsx:
                if (valid) {
                    const std::string_view name = RegionName(details.region);
                    output.Row({entry.line, text, "yes", "",
                                std::to_string(details.year) + "-" + TwoPlaces(details.month) +
                                    "-" + TwoPlaces(details.day),
                                std::string(SexOf(details)), std::string(details.region),
                                std::string(name), std::string(note.text)});
                } else {
                    output.Row({entry.line, text, "no", std::string(FailedRuleName(details.failed)),
                                "", "", "", "", std::string(note.text)});
                }
                break;
            default:
                line = "line " + std::to_string(entry.line) + ": ";
                AppendPlainAnswer(line, text, details);
                if (!note.text.empty()) {
                    line.insert(line.size() - 1, ", " + std::string(note.text));
                }
                output.Write(line);
        }
    }
    tally.empty = reader.EmptyEntries();
    reader.Close();
    output.Finish();
    SaySummary(options,
               lists::DescribeTally(tally) + "; " + std::to_string(tally.entries - tally.invalid) +
                   " valid",
               {tally});
    return tally.invalid == 0 ? kNothingToReport : kSomethingToReport;
}

}  // namespace

const Verb& CheckVerb() {
    static const Verb verb{
        {"check", 1},
        "Usage: kvor-list check [OPTION]... LIST\n",
        "Checks every entry of LIST and says, with its line (row), whether it passes and why\n"
        "not (length, check digit, date, year, region, as kvor-check says), and for a valid\n"
        "number its date of birth, region and sex:\n"
        "  line 1: 0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)\n"
        "  line 2: 1234567890123: invalid (check digit)\n"
        "  line 3: 503985710122: invalid (length), leading zero lost\n"
        "With --restore-leading-zero such an entry is checked as the 13-digit number and marked\n"
        "\"leading zero restored\". --json gives kvor-check's objects with \"line\" added, and\n"
        "\"leading_zero\":\"lost\" or \"restored\" on such an entry only; CSV and Excel a table\n"
        "whose \"note\" column marks it.\n"
        "Exit status: 0 when every entry is valid, 1 when one is not, 2 on an error.\n",
        RunCheck};
    return verb;
}

}  // namespace kvor::list_command
