// A helper thread that writes one buffer while its owner fills the next.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace kvor {

// Owns a spare buffer and a thread. Hand() swaps the owner's full buffer for the spare one and
// has the thread write it through `write`; Wait() waits until that is done and tells how it
// went. One buffer is written at a time, in the order handed. The thread stops on destruction.
class WritingThread {
  public:
    // Writes bytes[written, size) and counts in `written` what went out, also when it throws.
    using WriteBytes =
        std::function<void(const char* bytes, std::size_t size, std::size_t& written)>;

    // What became of the buffer handed last: its bytes, how many of them went out, and the
    // failure that stopped the writing, if one did (an IoError, or no memory to describe one).
    struct Done {
        const char* bytes;
        std::size_t written;
        std::exception_ptr failure;
    };

    WritingThread(std::size_t buffer_size, WriteBytes write);
    WritingThread(const WritingThread&) = delete;
    WritingThread& operator=(const WritingThread&) = delete;
    ~WritingThread();

    // Hands the first `size` bytes of `buffer` (of the size given at construction) to the
    // thread, and puts the spare buffer in its place. Only after Wait().
    void Hand(std::unique_ptr<char[]>& buffer, std::size_t size);

    // Waits until the buffer handed last is written; each buffer is told of once (later calls
    // tell of no bytes).
    Done Wait();

  private:
    void Loop();

    WriteBytes write_;
    std::unique_ptr<char[]> spare_;  // guarded by mutex_ while it is handed over
    std::mutex mutex_;
    std::condition_variable wake_;
    bool busy_ = false;  // spare_ holds bytes for the thread, or it is writing them
    bool stopping_ = false;
    std::size_t job_size_ = 0;
    std::size_t job_written_ = 0;
    std::exception_ptr job_failure_;
    std::thread thread_;  // last, so that it starts after everything it uses
};

}  // namespace kvor
