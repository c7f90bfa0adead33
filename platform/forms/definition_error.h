// The error for a window definition that can't be used.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kvor::forms {

// A window definition that doesn't read, doesn't match its form class, or names a resource
// that doesn't open. what() names the definition and the culprit; the window is not made.
class DefinitionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `name` in double quotes, as these errors name fields, controls and handlers.
inline std::string Quoted(std::string_view name) {
    return '"' + std::string(name) + '"';
}

}  // namespace kvor::forms
