// kvor-hold-open FILE PROGRAM [ARGUMENT...]
// kvor-hold-open [--stdin FILE] [--stdout FILE | --append FILE] PROGRAM [ARGUMENT...]
// Runs PROGRAM with a file open in a second program, and exits with PROGRAM's exit code.
//   FILE alone   is held open for writing the way a batch run holds its report (others may read
//                it, nobody else may write it): what `flock FILE PROGRAM` is to the Linux tests.
//                FILE is opened as it is, never emptied.
//   --stdin      gives FILE to PROGRAM as its standard input, opened as cmd.exe opens `<FILE`
//   --stdout     gives FILE to PROGRAM as its standard output, as cmd.exe opens `>FILE`
//   --append     the same at the end of FILE, as cmd.exe opens `>>FILE`
// cmd.exe lets others read and write a redirected file; Wine's cmd does not, and programs
// started by Wine from a Unix shell get Unix files that no Windows call can lock: this is how a
// test gets a Windows parent's redirection.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// An inheritable handle on `file`, opened as cmd.exe opens a redirection; closed on destruction.
class Redirection {
  public:
    Redirection() = default;
    Redirection(const Redirection&) = delete;
    Redirection& operator=(const Redirection&) = delete;
    ~Redirection() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
    }

    // Opens `file` for `option`; returns false with a message when it does not open.
    bool Open(std::string_view option, const char* file) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        if (option == "--stdin") {
            handle_ = ::CreateFileA(file, GENERIC_READ, share, &inherited, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        } else {
            handle_ = ::CreateFileA(file, GENERIC_WRITE, share, &inherited,
                                    option == "--append" ? OPEN_ALWAYS : CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle_ != INVALID_HANDLE_VALUE && option == "--append") {
                ::SetFilePointerEx(handle_, LARGE_INTEGER{}, nullptr, FILE_END);
            }
        }
        if (handle_ == INVALID_HANDLE_VALUE) {
            std::fprintf(stderr, "kvor-hold-open: cannot open %s (error %lu)\n", file,
                         ::GetLastError());
            return false;
        }
        return true;
    }

    // This handle when opened, otherwise `standard`.
    HANDLE Or(HANDLE standard) const {
        return handle_ != INVALID_HANDLE_VALUE ? handle_ : standard;
    }

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

int main(int argc, char** argv) {
    Redirection input;
    Redirection output;
    bool redirected = false;
    int first = 1;  // PROGRAM, once the options are read
    while (first + 1 < argc) {
        const std::string_view option = argv[first];
        if (option != "--stdin" && option != "--stdout" && option != "--append") {
            break;
        }
        if (!(option == "--stdin" ? input : output).Open(option, argv[first + 1])) {
            return 2;
        }
        redirected = true;
        first += 2;
    }
    HANDLE held = INVALID_HANDLE_VALUE;
    if (!redirected && first + 1 < argc) {
        held = ::CreateFileA(argv[first], GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held == INVALID_HANDLE_VALUE) {
            std::fprintf(stderr, "kvor-hold-open: cannot open %s (error %lu)\n", argv[first],
                         ::GetLastError());
            return 2;
        }
        ++first;
    }
    if (first >= argc || (!redirected && held == INVALID_HANDLE_VALUE)) {
        std::fprintf(stderr,
                     "usage: kvor-hold-open FILE PROGRAM [ARGUMENT...]\n"
                     "       kvor-hold-open [--stdin FILE] [--stdout FILE | --append FILE]"
                     " PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    std::string command_line;
    for (int i = first; i < argc; ++i) {
        command_line += (i > first ? " \"" : "\"") + std::string(argv[i]) + "\"";
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (redirected) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input.Or(::GetStdHandle(STD_INPUT_HANDLE));
        startup.hStdOutput = output.Or(::GetStdHandle(STD_OUTPUT_HANDLE));
        startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        std::fprintf(stderr, "kvor-hold-open: cannot start %s (error %lu)\n", argv[first],
                     ::GetLastError());
        return 2;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exit_code = 2;
    ::GetExitCodeProcess(process.hProcess, &exit_code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    if (held != INVALID_HANDLE_VALUE) {
        ::CloseHandle(held);
    }
    return static_cast<int>(exit_code);
}
