// What the window program says to "--version", "--help" and "-h".
#pragma once

#include <optional>

namespace kvor {

// When the command line is exactly one of "--version", "--help" or "-h", shows the version
// and copyright, or the usage, and returns the exit code 0: on standard output, or on Windows,
// where a window program has none unless it is redirected, in a message box. Any other command
// line returns nothing and the program opens its window as ever.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace kvor
