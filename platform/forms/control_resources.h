// The built-in resources that controls show, read once for every backend: a picture's bytes,
// a memo's lines, and the one error for a resource that fails.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/form_definition.h"
#include "platform/forms/picture_error.h"

namespace kvor::forms {

// Throws DefinitionError naming the form's path, the control and `what`.
[[noreturn]] void FailControl(const FormDefinition& form, const ControlDefinition& control,
                              const std::string& what);

// Returns the bytes of the resource `name` of `control`. Throws DefinitionError when the
// program has no resource of that name.
std::string_view ControlResource(const FormDefinition& form, const ControlDefinition& control,
                                 const std::string& name);

// Returns the lines of the memo `control`'s text (SplitLines): every empty line kept, the
// leading ones too; none when it names no text. Throws DefinitionError as ControlResource.
std::vector<std::string> MemoLines(const FormDefinition& form, const ControlDefinition& control);

// Returns the picture `name` of `control` as the backend's `decode` (bytes -> picture) gives
// it. Throws DefinitionError naming the picture when the resource is missing or `decode`
// throws PictureError.
template <class Decode>
auto ControlPicture(const FormDefinition& form, const ControlDefinition& control,
                    const std::string& name, Decode decode) {
    const std::string_view bytes = ControlResource(form, control, name);
    try {
        return decode(bytes);
    } catch (const PictureError& error) {
        FailControl(form, control, "picture \"" + name + "\": " + error.what());
    }
}

}  // namespace kvor::forms
