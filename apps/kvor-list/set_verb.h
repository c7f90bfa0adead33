// What the three set operations' verbs share: reading, summary and the result list.
#pragma once

#include "apps/kvor-list/verbs.h"
#include "lists/set_operations.h"

namespace kvor::list_command {

int RunSetVerb(lists::SetOperation operation, const VerbOptions& options);

// The help text that the three verbs share after their own first lines.
extern const std::string_view kSetVerbHelp;

}  // namespace kvor::list_command
