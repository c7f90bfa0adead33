// kvor-own-console PROGRAM [ARGUMENT...]
// Starts PROGRAM in a console of its own, as Explorer does for a double click or a file dropped
// on it, and stands in for the user who reads that console's window: once PROGRAM waits (or
// after 15 seconds), prints the console's text to standard output, presses a key in it, and
// exits with PROGRAM's exit code. Prints "kvor-own-console: ended without waiting" when
// PROGRAM ended before a key was pressed, and exits 3 when it still runs after the key.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kWaitMilliseconds = 15000;

// The console's text, one line per screen row, blanks at the ends of rows dropped.
std::wstring ScreenText(HANDLE screen) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(screen, &info)) {
        return L"(no screen)\n";
    }
    std::wstring text;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()),
                                      COORD{0, row}, &read);
        line.resize(read);
        line.erase(line.find_last_not_of(L' ') + 1);
        text += line + L"\n";
    }
    return text;
}

void PressKey(HANDLE input) {
    INPUT_RECORD keys[2]{};
    for (int i = 0; i < 2; ++i) {
        keys[i].EventType = KEY_EVENT;
        keys[i].Event.KeyEvent.bKeyDown = i == 0;
        keys[i].Event.KeyEvent.wRepeatCount = 1;
        keys[i].Event.KeyEvent.wVirtualKeyCode = VK_SPACE;
        keys[i].Event.KeyEvent.uChar.UnicodeChar = L' ';
    }
    DWORD written = 0;
    ::WriteConsoleInputW(input, keys, 2, &written);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kvor-own-console PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    std::wstring command_line;
    for (int i = 1; i < argc; ++i) {
        command_line += (i > 1 ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                          nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "kvor-own-console: cannot start it (error %lu)\n", ::GetLastError());
        return 2;
    }
    // Waiting for a key, the program sits idle in its console: the wait times out.
    const bool ended = ::WaitForSingleObject(process.hProcess, kWaitMilliseconds) == WAIT_OBJECT_0;
    if (ended) {
        std::printf("kvor-own-console: ended without waiting\n");
    } else {
        ::FreeConsole();
        if (!::AttachConsole(process.dwProcessId)) {
            std::fprintf(stderr, "kvor-own-console: cannot attach (error %lu)\n", ::GetLastError());
        }
        const HANDLE screen =
            ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        const HANDLE input =
            ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        const std::wstring text = ScreenText(screen);
        for (const wchar_t c : text) {
            std::putchar(c < 128 ? static_cast<char>(c) : '?');
        }
        std::fflush(stdout);
        PressKey(input);
    }
    const bool closed = ::WaitForSingleObject(process.hProcess, kWaitMilliseconds) == WAIT_OBJECT_0;
    DWORD exit_code = 2;
    ::GetExitCodeProcess(process.hProcess, &exit_code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    if (!closed) {
        std::fprintf(stderr, "kvor-own-console: still running after a key\n");
        return 3;
    }
    return static_cast<int>(exit_code);
}
