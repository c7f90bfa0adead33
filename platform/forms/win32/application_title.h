// The application's title, which labels its task bar button and heads its error boxes.
#pragma once

#include <string>
#include <string_view>

namespace kvor::forms::win32 {

// Returns the file name of `executable_path` without its folder (after the last "\", "/" or
// drive colon), cut at its first full stop, with its first character kept as it is and every
// later one lower-cased in the ANSI code page: "C:\Programs\KVOR.EXE" gives "Kvor".
std::string ApplicationTitle(std::string_view executable_path);

// The path of the running program's executable (GetModuleFileName), in the ANSI code page.
std::string ExecutablePath();

}  // namespace kvor::forms::win32
