#include <exception>

#include "apps/kvor-list/verbs.h"
#include "platform/io/console_message.h"

namespace kvor::list_command {

void SayOnError(const std::string& text, bool message) {
    WriteMessage(MessageStream::kError, (message ? "kvor-list: " : "") + text + "\n");
}

void SaySummary(const VerbOptions& options, const std::string& text,
                const std::vector<lists::ListTally>& tallies) {
    if (options.listener != nullptr) {
        options.listener->Tallies(tallies);
        options.listener->Say(text);
    } else {
        SayOnError(text, false);
    }
}

int RunVerb(const Verb& verb, const std::vector<std::string>& arguments) {
    VerbOptions options;
    try {
        options = ParseVerbOptions(verb.shape, arguments);
    } catch (const UsageError& error) {
        WriteMessage(MessageStream::kError, "kvor-list " + std::string(verb.shape.name) + ": " +
                                                error.what() + "\n" + std::string(verb.usage) +
                                                "Try \"kvor-list " + std::string(verb.shape.name) +
                                                " --help\".\n");
        return kError;
    }
    if (options.help) {
        WriteMessage(MessageStream::kOutput, std::string(verb.usage) + "\n" +
                                                 std::string(verb.help) + "\nOptions:\n" +
                                                 std::string(kSharedOptionsHelp));
        return kNothingToReport;
    }
    try {
        return verb.run(options);
    } catch (const UsageError& error) {
        WriteMessage(MessageStream::kError, "kvor-list " + std::string(verb.shape.name) + ": " +
                                                error.what() + "\n" + std::string(verb.usage));
    } catch (const std::exception& error) {
        // A file's error, or e.g. no memory for a list larger than the machine.
        SayOnError(error.what());
    }
    return kError;
}

}  // namespace kvor::list_command
