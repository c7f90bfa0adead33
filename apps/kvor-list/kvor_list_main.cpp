// kvor-list: a clerk's whole lists of citizen numbers: each checked, duplicates, two typings
// compared, two lists set against each other, statistics.
#include <string>
#include <vector>

#include "apps/about/version_text.h"
#include "apps/kvor-list/verbs.h"
#include "platform/io/command_line.h"
#include "platform/io/console_message.h"
#include "platform/io/file_size_limit.h"

namespace {

using kvor::list_command::Verb;

constexpr std::string_view kUsage =
    "Usage: kvor-list VERB [OPTION]... LIST...\n"
    "       kvor-list --help | --version\n";

constexpr std::string_view kHelp =
    "\n"
    "Works on whole lists of 13-digit citizen numbers from plain, CSV or Excel files:\n"
    "  check LIST              every entry checked, with its line and why it fails\n"
    "  duplicates LIST         each number that occurs more than once, and its lines\n"
    "  compare FIRST SECOND    one list typed twice, compared entry by entry\n"
    "  union A B               the numbers in A or in B, each once\n"
    "  intersection A B        the numbers in both A and B\n"
    "  difference A B          the numbers in A that are not in B\n"
    "  stats LIST              sex, age, year of birth and region of the valid numbers\n"
    "\"kvor-list VERB --help\" tells more of each. The result goes to standard output (or -o\n"
    "FILE), a one-line summary to standard error.\n"
    "\n"
    "Exit status: 0 when there is nothing to report, 1 when there is (duplicates, differences,\n"
    "invalid numbers, a result that is not empty), 2 on a usage, read or write error.\n";

}  // namespace

int main(int argc, char** argv) {
    kvor::ReportFileSizeLimitAsError();
    std::vector<std::string> arguments = kvor::CommandLineArguments(argc, argv);
    if (arguments.empty()) {
        kvor::WriteMessage(
            kvor::MessageStream::kError,
            "kvor-list: no verb given\n" + std::string(kUsage) + "Try \"kvor-list --help\".\n");
        return kvor::list_command::kError;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h") {
        kvor::WriteMessage(kvor::MessageStream::kOutput, std::string(kUsage) + std::string(kHelp));
        return kvor::list_command::kNothingToReport;
    }
    if (arguments[0] == "--version") {
        kvor::WriteMessage(kvor::MessageStream::kOutput, kvor::VersionText("kvor-list"));
        return kvor::list_command::kNothingToReport;
    }
    const Verb* const verbs[] = {
        &kvor::list_command::CheckVerb(),        &kvor::list_command::DuplicatesVerb(),
        &kvor::list_command::CompareVerb(),      &kvor::list_command::UnionVerb(),
        &kvor::list_command::IntersectionVerb(), &kvor::list_command::DifferenceVerb(),
        &kvor::list_command::StatsVerb(),
    };
    for (const Verb* verb : verbs) {
        if (verb->shape.name == arguments[0]) {
            return kvor::list_command::RunVerb(
                *verb, std::vector<std::string>(arguments.begin() + 1, arguments.end()));
        }
    }
    kvor::WriteMessage(kvor::MessageStream::kError, "kvor-list: unknown verb \"" + arguments[0] +
                                                        "\"\n" + std::string(kUsage) +
                                                        "Try \"kvor-list --help\".\n");
    return kvor::list_command::kError;
}
