// kvor-list intersection: the entries that are in both A and B.
#include "apps/kvor-list/set_verb.h"

namespace kvor::list_command {

const Verb& IntersectionVerb() {
    static const Verb verb{
        {"intersection", 2},
        "Usage: kvor-list intersection [OPTION]... A B\n",
        "Lists the entries that are in both A and B.\n" + std::string(kSetVerbHelp),
        [](const VerbOptions& options) {
            return RunSetVerb(lists::SetOperation::kIntersection, options);
        }};
    return verb;
}

}  // namespace kvor::list_command
