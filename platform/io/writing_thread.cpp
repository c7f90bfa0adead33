#include "platform/io/writing_thread.h"

#include <utility>

namespace kvor {

WritingThread::WritingThread(std::size_t buffer_size, WriteBytes write)
    : write_(std::move(write)),
      spare_(std::make_unique_for_overwrite<char[]>(buffer_size)),
      thread_([this] { Loop(); }) {}

WritingThread::~WritingThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void WritingThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return busy_ || stopping_; });
        if (!busy_) {
            return;
        }
        lock.unlock();
        std::size_t written = 0;
        std::exception_ptr failure;
        try {
            write_(spare_.get(), job_size_, written);
        } catch (...) {
            // Whatever it is (an IoError, or no memory to describe one), the owner hears of it.
            failure = std::current_exception();
        }
        lock.lock();
        job_written_ = written;
        job_failure_ = std::move(failure);
        busy_ = false;
        wake_.notify_all();
    }
}

void WritingThread::Hand(std::unique_ptr<char[]>& buffer, std::size_t size) {
    std::swap(buffer, spare_);  // the thread is idle: spare_ is the owner's until busy_ is set
    {
        const std::lock_guard lock(mutex_);
        job_size_ = size;
        busy_ = true;
    }
    wake_.notify_all();
}

WritingThread::Done WritingThread::Wait() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return !busy_; });
    return {spare_.get(), std::exchange(job_written_, 0), std::exchange(job_failure_, nullptr)};
}

}  // namespace kvor
