// kvor-hold-open [--stdin | --stdout | --append] FILE PROGRAM [ARGUMENT...]: runs PROGRAM with
// FILE open in a second program, and exits with PROGRAM's exit code.
//   (no option)  holds FILE open for writing the way a batch run holds its report (others may
//                read it, nobody else may write it): what `flock FILE PROGRAM` is to the Linux
//                tests. FILE is opened as it is, never emptied.
//   --stdin      gives FILE to PROGRAM as its standard input, opened as cmd.exe opens `<FILE`
//   --stdout     gives FILE to PROGRAM as its standard output, as cmd.exe opens `>FILE`
//   --append     the same at the end of FILE, as cmd.exe opens `>>FILE`
// cmd.exe lets others read and write a redirected file; Wine's cmd does not, and programs
// started by Wine from a Unix shell get Unix files that no Windows call can lock: this is how a
// test gets a Windows parent's redirection.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: kvor-hold-open [--stdin | --stdout | --append] FILE PROGRAM"
                     " [ARGUMENT...]\n");
        return 2;
    }
    DWORD standard = 0;
    int first = 1;
    if (std::strcmp(argv[1], "--stdin") == 0) {
        standard = STD_INPUT_HANDLE;
    } else if (std::strcmp(argv[1], "--stdout") == 0 || std::strcmp(argv[1], "--append") == 0) {
        standard = STD_OUTPUT_HANDLE;
    }
    if (standard != 0) {
        ++first;
    }
    if (argc < first + 2) {
        std::fprintf(stderr, "kvor-hold-open: no PROGRAM\n");
        return 2;
    }
    const char* file = argv[first];
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE held = INVALID_HANDLE_VALUE;
    if (standard == 0) {
        held = ::CreateFileA(file, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    } else if (standard == STD_INPUT_HANDLE) {
        held = ::CreateFileA(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    } else {
        const bool append = std::strcmp(argv[1], "--append") == 0;
        held = ::CreateFileA(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                             append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held != INVALID_HANDLE_VALUE && append) {
            ::SetFilePointerEx(held, LARGE_INTEGER{}, nullptr, FILE_END);
        }
    }
    if (held == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "kvor-hold-open: cannot open %s (error %lu)\n", file,
                     ::GetLastError());
        return 2;
    }
    std::string command_line;
    for (int i = first + 1; i < argc; ++i) {
        command_line += (i > first + 1 ? " \"" : "\"") + std::string(argv[i]) + "\"";
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (standard != 0) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = standard == STD_INPUT_HANDLE ? held : ::GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput =
            standard == STD_OUTPUT_HANDLE ? held : ::GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        std::fprintf(stderr, "kvor-hold-open: cannot start %s (error %lu)\n", argv[first + 1],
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
