/*
 * Looks up the resources that controls name and words each failure with the form's path and the
 * control, so that errors read alike whichever control caused them.
 */
#include "platform/forms/control_resources.h"

#include "platform/forms/definition_error.h"
#include "platform/forms/resources.h"
#include "platform/forms/text_lines.h"

namespace kvor::forms {

void FailControl(const FormDefinition& form, const ControlDefinition& control,
                 const std::string& what) {
    throw DefinitionError(form.path + ": control \"" + control.name + "\": " + what);
}

std::string_view ControlResource(const FormDefinition& form, const ControlDefinition& control,
                                 const std::string& name) {
    const auto bytes = LookUpResource(name);
    if (!bytes) {
        FailControl(
            form, control,
            "resource \"" + name + "\" does not open: the program has no resource of that name");
    }
    // Reached only with a value, since FailControl never returns; the view refers to the bytes
    // without owning them.
    return *bytes;
}

std::vector<std::string> MemoLines(const FormDefinition& form, const ControlDefinition& control) {
    // No name means an empty memo, not a missing resource.
    if (control.lines.empty()) {
        return {};
    }
    return SplitLines(ControlResource(form, control, control.lines));
}

}  // namespace kvor::forms
