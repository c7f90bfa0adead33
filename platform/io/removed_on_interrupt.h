// A file that the program removes when it is interrupted before it is done with it.
#pragma once

#include <cstddef>
#include <string>

namespace kvor {

// While it lives, the file `file_name` is removed when the program is interrupted: on POSIX
// systems by SIGINT, SIGTERM or SIGHUP (those that the program was not started to ignore), on
// Windows by Ctrl+C, Ctrl+Break or its console's window closed. The program then ends as the
// interruption would have ended it. For a temporary file that must not outlive a run cut
// short; the file's name is made ready here, so that the interruption needs no memory. At most
// kMostFiles files at a time; one more is not removed.
class RemovedOnInterrupt {
  public:
    static constexpr std::size_t kMostFiles = 16;

    explicit RemovedOnInterrupt(const std::string& file_name);
    RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
    RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;
    // The file is the owner's alone again, to remove or to keep.
    ~RemovedOnInterrupt();

  private:
    std::size_t slot_;
};

}  // namespace kvor
