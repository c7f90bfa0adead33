// Threads for the engine's work: a list's blocks keyed, its parts marked, a result made in
// pieces and written in order.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kvor::lists {

// A caller and Threads() - 1 helper threads, which take jobs in the order they are posted.
// A caller that waits for a job runs the jobs still queued meanwhile, so that a pool of one
// thread (no helper) does every job in the caller, in order. Each thread has a number below
// Threads(), the caller's the last, for the scratch space a job keeps per thread.
class WorkerPool {
  public:
    // A unit of work. It must stay where it is, and alive, from Post until Wait returns.
    class Job {
      public:
        virtual void Run(unsigned thread) = 0;

      protected:
        Job() = default;
        Job(const Job&) = default;
        Job& operator=(const Job&) = default;
        ~Job() = default;

      private:
        friend class WorkerPool;
        Job* next_ = nullptr;
        bool posted_ = false;
        bool done_ = false;
        std::exception_ptr failure_;
    };

    // `threads` counts the caller: threads - 1 helpers start (none for 0 or 1).
    explicit WorkerPool(unsigned threads);
    // One thread a processor, as CurrentWorkShape() says.
    WorkerPool();
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned Threads() const noexcept { return static_cast<unsigned>(helpers_.size()) + 1; }

    // Queues `job`, which is not queued or running.
    void Post(Job& job);
    // Waits until `job` (posted) has run, running queued jobs in the meantime; rethrows what
    // the job threw. Only from the thread that posted it.
    void Wait(Job& job);
    // Waits for `job` if it is posted and not waited for yet, dropping its failure: on the
    // way out of a failed run, before the job goes away.
    void Settle(Job& job) noexcept;

    // Calls body(index, thread) once for each index below `count`, on every thread at once;
    // returns when all are done, rethrowing the first failure (the indexes not started by then
    // are left out).
    void ForEach(std::size_t count, const std::function<void(std::size_t, unsigned)>& body);

  private:
    void Loop(unsigned thread);
    // Runs `job` (taken off the queue) on this thread, then marks it done. Called unlocked.
    void RunJob(Job& job, unsigned thread) noexcept;
    Job* Pop() noexcept;

    std::mutex mutex_;
    std::condition_variable work_;  // a job was queued, or the pool stops
    std::condition_variable done_;  // a job is done
    Job* head_ = nullptr;
    Job* tail_ = nullptr;
    bool stopping_ = false;
    std::vector<std::thread> helpers_;
};

// Makes pieces 0 .. count-1 of a result on the pool's threads, a few ahead of the caller,
// and hands each to the caller in order: make(index, piece, thread) on any thread, then
// take(index, piece) on the calling thread. A piece object is used again for a later index
// (its buffers keep their room). Rethrows the first failure, after the pieces under way end.
template <typename Piece, typename Make, typename Take>
void MakeInOrder(WorkerPool& pool, std::size_t count, Make make, Take take) {
    struct Slot final : WorkerPool::Job {
        Make* make = nullptr;
        std::size_t index = 0;
        Piece piece{};
        void Run(unsigned thread) override { (*make)(index, piece, thread); }
    };
    // A piece for each thread and one more, so that the caller has one to take while the
    // threads make others, but few: each holds a piece of the result, and making them is far
    // quicker than writing them.
    constexpr std::size_t kMostUnderWay = 5;
    const std::size_t slots = std::min({count, std::size_t{pool.Threads()} + 1, kMostUnderWay});
    std::vector<Slot> slot(slots);
    try {
        for (std::size_t i = 0; i < slots; ++i) {
            slot[i].make = &make;
            slot[i].index = i;
            pool.Post(slot[i]);
        }
        for (std::size_t i = 0; i < count; ++i) {
            Slot& next = slot[i % slots];
            pool.Wait(next);
            take(i, next.piece);
            if (i + slots < count) {
                next.index = i + slots;
                pool.Post(next);
            }
        }
    } catch (...) {
        for (Slot& s : slot) {
            pool.Settle(s);
        }
        throw;
    }
}

}  // namespace kvor::lists
