// The application's title in the ANSI code page: the layer's rule (platform/forms/
// application_title.h) with Windows' lower-casing; and the executable's path it comes from.
#pragma once

#include <string>
#include <string_view>

namespace kvor::forms::win32 {

// Returns the title for `executable_path`: "C:\Programs\KVOR.EXE" gives "Kvor".
std::string ApplicationTitle(std::string_view executable_path);

// The path of the running program's executable (GetModuleFileName), in the ANSI code page.
std::string ExecutablePath();

}  // namespace kvor::forms::win32
