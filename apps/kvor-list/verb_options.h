// The options every verb of kvor-list reads the same way, and the verbs' table.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lists/list_reader.h"
#include "lists/list_tally.h"

namespace kvor::list_command {

// A usage error: what() is the problem; the verb's usage line follows it.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kNothingToReport = 0;
inline constexpr int kSomethingToReport = 1;
inline constexpr int kError = 2;

struct Cell;

// Hears what a run says besides its result, for a caller other than the command (a window):
// the notes and the one-line summary that the command writes to standard error, the lists'
// tallies that the summary is made of, and each row of the result's table (CSV or Excel) as it
// is written.
class VerbListener {
  public:
    virtual ~VerbListener() = default;
    virtual void Say(const std::string& text) = 0;
    // The tallies of the run's lists, in their order, just before the summary is said.
    virtual void Tallies(const std::vector<lists::ListTally>& tallies) = 0;
    virtual void Row(const std::vector<Cell>& cells) = 0;
};

struct VerbOptions {
    std::vector<std::string> lists;     // the verb's LIST arguments
    std::optional<std::string> output;  // -o FILE
    std::optional<std::string> format;  // --format, or "json" for --json
    lists::ReadOptions reading;
    // The second list's column and sheet, where they are not the first's (the window asks for
    // each list's own; the command has one --column and --sheet for both).
    std::optional<lists::ReadOptions> second_reading;
    bool restore_leading_zero = false;
    std::optional<std::string> as_of;  // stats only
    bool help = false;
    VerbListener* listener = nullptr;  // standard error when not given

    const lists::ReadOptions& SecondReading() const {
        return second_reading ? *second_reading : reading;
    }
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
