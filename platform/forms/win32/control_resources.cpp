#include "platform/forms/win32/control_resources.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/forms/definition_error.h"
#include "platform/forms/text_lines.h"
#include "platform/forms/win32/embedded_resource.h"

namespace kvor::forms::win32 {
namespace {

[[noreturn]] void Fail(const FormDefinition& form, const ControlDefinition& control,
                       const std::string& what) {
    throw DefinitionError(form.path + ": control \"" + control.name + "\": " + what);
}

std::string_view Resource(const FormDefinition& form, const ControlDefinition& control,
                          const std::string& name) {
    const std::optional<std::string_view> bytes = FindResource(name);
    if (!bytes) {
        Fail(form, control, "resource \"" + name + "\" does not exist");
    }
    return *bytes;
}

}  // namespace

RgbPicture ControlPicture(const FormDefinition& form, const ControlDefinition& control,
                          std::string_view resource) {
    const std::string name(resource);
    const std::string_view bytes = Resource(form, control, name);
    try {
        return DecodePicture(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (const PictureError& error) {
        Fail(form, control, "picture \"" + name + "\": " + error.what());
    }
}

std::string MemoText(const FormDefinition& form, const ControlDefinition& control) {
    return EditLines(Resource(form, control, control.lines));
}

std::string EditLines(std::string_view text) {
    std::string joined;
    bool first = true;
    for (const std::string& line : SplitLines(text)) {
        if (!first) {
            joined += "\r\n";
        }
        first = false;
        joined += line;
    }
    return joined;
}

}  // namespace kvor::forms::win32
