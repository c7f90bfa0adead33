// The built-in resources that controls show: a picture's pixels, a memo's lines.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/form_definition.h"
#include "platform/forms/win32/wic_picture.h"

namespace kvor::forms::win32 {

// Returns the picture `resource` of the picture control `control` of the form `form` (its
// picture or its double-size one), decoded. Throws DefinitionError naming the form, the
// control and the picture when the program has no such resource or it doesn't decode.
RgbPicture ControlPicture(const FormDefinition& form, const ControlDefinition& control,
                          std::string_view resource);

// Returns the lines of the memo `control`, as EditLines gives them. Throws DefinitionError
// when the program has no such resource.
std::string MemoText(const FormDefinition& form, const ControlDefinition& control);

// Returns the lines of `text` (SplitLines) each ended by CR LF as a multi-line EDIT wants
// them, none after the last; empty lines are kept wherever they are, the first ones too.
std::string EditLines(std::string_view text);

}  // namespace kvor::forms::win32
