// The window's messages are the command's (kvor-list's) words, but for the hints that name the
// command's options, which mean nothing in a window: those say what to do in the window.
#pragma once

#include <string>
#include <vector>

namespace kvor::lists_window {

// `message` with each hint of kvor-list's options given as the window's: "...; name one with
// --column" ends "...; izaberite kolonu".
std::string WindowWords(std::string message);

// `message` with a result's temporary name ("Radnici - provera.xlsx.1f2e3d4c.part", which a
// result is written under until it is whole: lists/report_file.h) as the name asked for, one
// of `results`: that is the name the clerk knows, and no file of the other is left.
std::string WithResultNames(std::string message, const std::vector<std::string>& results);

}  // namespace kvor::lists_window
