// The files built into the program (window definitions, the background picture, the help
// text), found by the names that the window definitions use, such as "apps/kvor/Main.json".
//
// The layer holds no table of its own: the program (or a test) links one, generated at build
// time from the files themselves (cmake/EmbedResources.cmake), the same for every backend.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace kvor::forms {

struct Resource {
    std::string_view name;
    std::string_view bytes;
};

// Every resource built into the program; defined by the generated table that it links.
std::span<const Resource> EmbeddedResources();

// Returns the bytes of the resource called `name`, or nothing when the program has none of
// that name. (Not FindResource, which windows.h takes as a macro.)
std::optional<std::string_view> LookUpResource(std::string_view name);

}  // namespace kvor::forms
