// The options every verb of kvor-list reads the same way, and the verbs' table.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lists/list_reader.h"

namespace kvor::list_command {

// A usage error: what() is the problem; the verb's usage line follows it.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kNothingToReport = 0;
inline constexpr int kSomethingToReport = 1;
inline constexpr int kError = 2;

struct VerbOptions {
    std::vector<std::string> lists;     // the verb's LIST arguments
    std::optional<std::string> output;  // -o FILE
    std::optional<std::string> format;  // --format, or "json" for --json
    lists::ReadOptions reading;
    bool restore_leading_zero = false;
    std::optional<std::string> as_of;  // stats only
    bool help = false;
};

// What a verb takes: its LIST arguments' count and whether --as-of is one of its options.
struct VerbShape {
    std::string_view name;
    std::size_t lists;
    bool as_of = false;
};

// Reads `arguments` (after the verb) for a verb of that shape. Throws UsageError.
VerbOptions ParseVerbOptions(const VerbShape& shape, const std::vector<std::string>& arguments);

// The help of the options that every verb shares, for its --help.
extern const std::string_view kSharedOptionsHelp;

}  // namespace kvor::list_command
