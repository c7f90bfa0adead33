// The application's title, which heads its error boxes (and, on Windows, labels its task bar
// button), made from the executable's name by one rule for every backend.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvor::forms {

// What the title rule needs of a backend's own text model (UTF-8 for Qt, the ANSI code page
// for Win32): how many bytes the first character of a text takes, and how to lower-case one.
struct TitleText {
    std::size_t (*first_character_size)(std::string_view text);
    std::string (*lower_case)(std::string_view text);
};

// Returns the file name of `executable_path` without its folder (after the last "/", and on
// Windows also "\" or a drive colon), cut at its first full stop, with its first character
// kept as it is and every later one lower-cased: "C:\Programs\KVOR.EXE" gives "Kvor",
// "/usr/bin/kvor" gives "kvor".
std::string ApplicationTitle(std::string_view executable_path, const TitleText& text);

// The first character's size in UTF-8: the bytes of its code point (one for a broken one).
std::size_t FirstUtf8CharacterSize(std::string_view text);

}  // namespace kvor::forms
