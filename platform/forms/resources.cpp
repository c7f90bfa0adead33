#include "platform/forms/resources.h"

#include <algorithm>

namespace kvor::forms {

std::optional<std::string_view> LookUpResource(std::string_view name) {
    const auto resources = EmbeddedResources();
    const auto found = std::find_if(resources.begin(), resources.end(),
                                    [name](const Resource& r) { return r.name == name; });
    if (found == resources.end()) {
        return std::nullopt;
    }
    return found->bytes;
}

}  // namespace kvor::forms
