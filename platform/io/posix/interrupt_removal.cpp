#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/io/interrupt_removal.h"

namespace kvor::internal {
namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveAndEnd(int signal_number) {
    const int saved = errno;
    RemoveHeldFiles();
    errno = saved;
    // SA_RESETHAND has put the default action back: raised again once the handler returns,
    // the signal ends the program as it would have, and its parent sees that it did.
    ::raise(signal_number);
}

}  // namespace

std::unique_ptr<NativeChar[]> NativeFileName(const std::string& file_name) {
    auto name = std::make_unique<char[]>(file_name.size() + 1);
    std::memcpy(name.get(), file_name.c_str(), file_name.size() + 1);
    return name;
}

void WatchInterrupts() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = RemoveAndEnd;
        action.sa_flags = SA_RESETHAND;
        // One interruption at a time: a second one waits until the files are gone.
        sigemptyset(&action.sa_mask);
        for (const int number : kInterrupts) {
            sigaddset(&action.sa_mask, number);
        }
        for (const int number : kInterrupts) {
            struct sigaction current {};
            // A signal ignored from the start (nohup, a shell's background job) stays ignored,
            // and one that the program handles itself stays its own.
            if (::sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
                ::sigaction(number, &action, nullptr);
            }
        }
    });
}

void RemoveNow(const NativeChar* file_name) noexcept {
    ::unlink(file_name);
}

}  // namespace kvor::internal
