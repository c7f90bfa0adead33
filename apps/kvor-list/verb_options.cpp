#include "apps/kvor-list/verb_options.h"

namespace kvor::list_command {

const std::string_view kSharedOptionsHelp =
    "  -o, --output FILE         write the result to FILE, in the format its extension names\n"
    "                            (.txt, .csv, .json, .xlsx; .html for stats); it appears only\n"
    "                            when complete, and never over an input\n"
    "      --format FORMAT       the format on standard output: txt (default), csv, json\n"
    "      --json                one JSON object a line (--format json)\n"
    "      --column NAME|N       the column of a CSV file or Excel sheet that holds the numbers,\n"
    "                            by its header or its number from 1 (default: the column where\n"
    "                            most fields have 12 or 13 digits)\n"
    "      --sheet NAME          the Excel sheet to read (default: the first)\n"
    "      --restore-leading-zero  count 12 digits that pass the check with a 0 in front as\n"
    "                            that 13-digit number (a spreadsheet dropped the zero)\n"
    "      --help                this text\n"
    "A LIST is a plain file (one number a line), a CSV file (.csv: ';', ',' or tab, found from\n"
    "the file) or an Excel workbook (.xlsx); \"-\" is standard input. Entries are compared by\n"
    "their text as read; empty lines are skipped and counted.\n";

VerbOptions ParseVerbOptions(const VerbShape& shape, const std::vector<std::string>& arguments) {
    VerbOptions options;
    bool options_end = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The value of an option: "--column=NAME" or "--column NAME".
        const auto value = [&](std::string_view option) -> std::optional<std::string> {
            if (argument == option) {
                if (i + 1 == arguments.size()) {
                    throw UsageError("option " + std::string(option) + " needs a value");
                }
                return arguments[++i];
            }
            if (argument.size() > option.size() && argument.starts_with(option) &&
                argument[option.size()] == '=') {
                return argument.substr(option.size() + 1);
            }
            return std::nullopt;
        };
        if (options_end || argument == "-" || !argument.starts_with('-')) {
            if (argument.empty()) {
                throw UsageError("a list's name is empty");
            }
            options.lists.push_back(argument);
        } else if (argument == "--") {
            options_end = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--json") {
            options.format = "json";
        } else if (argument == "--restore-leading-zero") {
            options.restore_leading_zero = true;
        } else if (auto output = value("-o"); output || (output = value("--output"))) {
            if (output->empty()) {
                throw UsageError("the output's name is empty");
            }
            options.output = output;
        } else if (auto format = value("--format")) {
            options.format = format;
        } else if (auto column = value("--column")) {
            options.reading.column = column;
        } else if (auto sheet = value("--sheet")) {
            options.reading.sheet = sheet;
        } else if (auto as_of = shape.as_of ? value("--as-of") : std::nullopt) {
            options.as_of = as_of;
        } else {
            throw UsageError("unknown option \"" + argument + "\"");
        }
    }
    if (options.help) {
        return options;
    }
    if (options.lists.size() < shape.lists) {
        throw UsageError(shape.lists == 1 ? "no list given" : "two lists needed");
    }
    if (options.lists.size() > shape.lists) {
        throw UsageError("unexpected argument \"" + options.lists[shape.lists] + "\"");
    }
    if (options.lists.size() == 2 && options.lists[0] == "-" && options.lists[1] == "-") {
        throw UsageError("only one list can come from standard input");
    }
    return options;
}

}  // namespace kvor::list_command
