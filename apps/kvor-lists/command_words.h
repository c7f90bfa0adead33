// The window's messages are the command's (kvor-list's) words, but for the hints that name the
// command's options, which mean nothing in a window: those say what to do in the window.
#pragma once

#include <string>

namespace kvor::lists_window {

// `message` with each hint of kvor-list's options given as the window's: "...; name one with
// --column" ends "...; izaberite kolonu".
std::string WindowWords(std::string message);

}  // namespace kvor::lists_window
