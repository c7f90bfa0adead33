// kvor-list difference: the entries of A that are not in B.
#include "apps/kvor-list/set_verb.h"

namespace kvor::list_command {

const Verb& DifferenceVerb() {
    static const Verb verb{
        {"difference", 2},
        "Usage: kvor-list difference [OPTION]... A B\n",
        "Lists the entries of A that are not in B.\n" + std::string(kSetVerbHelp),
        [](const VerbOptions& options) {
            return RunSetVerb(lists::SetOperation::kDifference, options);
        }};
    return verb;
}

}  // namespace kvor::list_command
