#include "platform/io/console_pause.h"

#include <windows.h>

#include "platform/io/console_message.h"

namespace kvor {
namespace {

// Whether the console would close with the program while someone looks at it.
bool OwnsVisibleConsole() {
    DWORD processes[2] = {};
    if (::GetConsoleProcessList(processes, 2) != 1) {
        return false;  // no console, or one shared with the program that started this one
    }
    DWORD mode = 0;
    if (!::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode)) {
        return false;  // input from a file or a pipe: started by a script, which must not wait
    }
    const HWND window = ::GetConsoleWindow();
    return window != nullptr && ::IsWindowVisible(window);
}

// Waits for a key to go down in the console; any other input (a mouse move, a key going up
// from the press that started the program) is passed over.
void WaitForKey(HANDLE input) {
    ::FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record{};
        DWORD count = 0;
        if (!::ReadConsoleInputW(input, &record, 1, &count)) {
            return;
        }
        if (count == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
            return;
        }
    }
}

}  // namespace

ConsolePause::~ConsolePause() {
    if (!OwnsVisibleConsole()) {
        return;
    }
    WriteMessage(MessageStream::kError, "Press a key to close this window.\n");
    WaitForKey(::GetStdHandle(STD_INPUT_HANDLE));
}

}  // namespace kvor
