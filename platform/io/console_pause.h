// Keeps a console that the program has to itself open until a key is pressed.
#pragma once

namespace kvor {

// On destruction, when the program is the only one in its console (Windows started it from
// Explorer, or with a file dropped on it, in a console that closes with it), asks for a key
// and waits for it, so that the program's last message can be read. Does nothing in a console
// that another program shares (a Command Prompt), with standard input that is not the console
// (a script's redirection), in a console whose window is hidden, and on POSIX systems, where
// a terminal outlives the program.
class ConsolePause {
  public:
    ConsolePause() = default;
    ConsolePause(const ConsolePause&) = delete;
    ConsolePause& operator=(const ConsolePause&) = delete;
    ~ConsolePause();
};

}  // namespace kvor
