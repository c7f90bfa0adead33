// The command line of the commands, as they take it: file names that open exactly the file
// named, and numbers as 8-bit text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvor {

// The arguments after the program's name. On POSIX systems the bytes of `argv`; on Windows the
// UTF-16 command line read anew (`argv` went through the ANSI code page, which turns "Č" into
// "C" and Cyrillic into "?"), in UTF-8 as the file functions take names.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// An argument as the 8-bit text that the check takes: the argument itself on POSIX systems; on
// Windows in the ANSI code page, as the program's texts are, with "?" for a character that the
// code page lacks (never a look-alike: a full-width digit is not a digit).
std::string ArgumentAsText(std::string_view argument);

}  // namespace kvor
