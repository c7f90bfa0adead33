// Runs a command and prints what it cost, to microseconds: /usr/bin/time prints hundredths of
// a second, too coarse for ratios of runs that take a few tenths.
// Usage: kvor-timed-run COMMAND [ARG...]
// Prints "WALL PEAK_KIB CPU USER SYSTEM" (seconds, and the peak resident memory in KiB) on
// standard error; the command's own output goes where this program's goes. Exits with the
// command's exit status, or 125 when it could not be run.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kvor-timed-run COMMAND [ARG...]\n");
        return 125;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("kvor-timed-run: fork");
        return 125;
    }
    if (child == 0) {
        ::execvp(argv[1], argv + 1);
        std::perror("kvor-timed-run: exec");
        ::_exit(125);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) < 0) {
        std::perror("kvor-timed-run: wait4");
        return 125;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const double user = Seconds(usage.ru_utime);
    const double system = Seconds(usage.ru_stime);
    std::fprintf(stderr, "%.6f %ld %.6f %.6f %.6f\n", wall.count(), usage.ru_maxrss, user + system,
                 user, system);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
