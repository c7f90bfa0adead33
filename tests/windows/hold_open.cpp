// kvor-hold-open FILE PROGRAM [ARGUMENT...]: holds FILE open for writing the way a batch run
// holds its report (others may read it, nobody else may write it) while PROGRAM runs, and exits
// with PROGRAM's exit code. What `flock FILE PROGRAM` is to the Linux tests: a second program
// that has the file. FILE is opened as it is, never emptied.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kvor-hold-open FILE PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const HANDLE held = ::CreateFileA(argv[1], GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "kvor-hold-open: cannot open %s (error %lu)\n", argv[1],
                     ::GetLastError());
        return 2;
    }
    std::string command_line;
    for (int i = 2; i < argc; ++i) {
        command_line += (i > 2 ? " \"" : "\"") + std::string(argv[i]) + "\"";
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        std::fprintf(stderr, "kvor-hold-open: cannot start %s (error %lu)\n", argv[2],
                     ::GetLastError());
        return 2;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exit_code = 2;
    ::GetExitCodeProcess(process.hProcess, &exit_code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(held);
    return static_cast<int>(exit_code);
}
