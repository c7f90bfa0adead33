// kvor-list union: the entries that are in A or in B (or both).
#include "apps/kvor-list/set_verb.h"

namespace kvor::list_command {

const Verb& UnionVerb() {
    static const Verb verb{
        {"union", 2},
        "Usage: kvor-list union [OPTION]... A B\n",
        "Lists the entries that are in A or in B (or both).\n" + std::string(kSetVerbHelp),
        [](const VerbOptions& options) {
            return RunSetVerb(lists::SetOperation::kUnion, options);
        }};
    return verb;
}

}  // namespace kvor::list_command
