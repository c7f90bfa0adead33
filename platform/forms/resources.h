// The files built into the program (window definitions, the background picture, the help
// text), found by the names that the window definitions use, such as "ui/Main.json".
//
// A backend needs nothing here: the table is generated at build time from the files
// themselves (cmake/EmbedResources.cmake) and is the same for every backend.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace kvor::forms {

struct Resource {
    std::string_view name;
    std::string_view bytes;
};

// Every resource built into the program; defined by the generated table.
std::span<const Resource> EmbeddedResources();

// Returns the bytes of the resource called `name`, or nothing when the program has none of
// that name.
std::optional<std::string_view> FindResource(std::string_view name);

}  // namespace kvor::forms
