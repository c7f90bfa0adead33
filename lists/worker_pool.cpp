#include "lists/worker_pool.h"

#include <atomic>
#include <utility>

#include "lists/work_shape.h"

namespace kvor::lists {

WorkerPool::WorkerPool(unsigned threads) {
    const unsigned helpers = threads > 1 ? threads - 1 : 0;
    helpers_.reserve(helpers);
    try {
        for (unsigned i = 0; i < helpers; ++i) {
            helpers_.emplace_back([this, i] { Loop(i); });
        }
    } catch (...) {
        // No thread to be had (a system out of them): fewer helpers, or none, do the same.
    }
}

WorkerPool::WorkerPool() : WorkerPool(CurrentWorkShape().threads) {}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& helper : helpers_) {
        helper.join();
    }
}

WorkerPool::Job* WorkerPool::Pop() noexcept {
    Job* const job = head_;
    if (job != nullptr) {
        head_ = job->next_;
        if (head_ == nullptr) {
            tail_ = nullptr;
        }
        job->next_ = nullptr;
    }
    return job;
}

void WorkerPool::Post(Job& job) {
    {
        const std::lock_guard lock(mutex_);
        job.posted_ = true;
        job.done_ = false;
        job.failure_ = nullptr;
        job.next_ = nullptr;
        if (tail_ == nullptr) {
            head_ = &job;
        } else {
            tail_->next_ = &job;
        }
        tail_ = &job;
    }
    work_.notify_one();
}

void WorkerPool::RunJob(Job& job, unsigned thread) noexcept {
    std::exception_ptr failure;
    try {
        job.Run(thread);
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex_);
        job.failure_ = std::move(failure);
        job.done_ = true;
    }
    done_.notify_all();
}

void WorkerPool::Loop(unsigned thread) {
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [this] { return stopping_ || head_ != nullptr; });
            job = Pop();
            if (job == nullptr) {
                return;  // stopping, and nothing left
            }
        }
        RunJob(*job, thread);
    }
}

void WorkerPool::Wait(Job& job) {
    std::unique_lock lock(mutex_);
    while (!job.done_) {
        if (Job* const other = Pop()) {
            lock.unlock();
            RunJob(*other, Threads() - 1);
            lock.lock();
            continue;
        }
        done_.wait(lock);
    }
    job.posted_ = false;
    if (std::exception_ptr failure = std::exchange(job.failure_, nullptr)) {
        std::rethrow_exception(failure);
    }
}

void WorkerPool::Settle(Job& job) noexcept {
    bool posted = false;
    {
        const std::lock_guard lock(mutex_);
        posted = job.posted_;
    }
    if (posted) {
        try {
            Wait(job);
        } catch (...) {
            // The run failed already; this failure is not the one to tell.
        }
    }
}

void WorkerPool::ForEach(std::size_t count,
                         const std::function<void(std::size_t, unsigned)>& body) {
    if (count == 0) {
        return;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto lane = [&](unsigned thread) {
        for (;;) {
            const std::size_t index = next.fetch_add(1, std::memory_order_relaxed);
            if (index >= count || failed.load(std::memory_order_relaxed)) {
                return;
            }
            try {
                body(index, thread);
            } catch (...) {
                failed.store(true, std::memory_order_relaxed);
                throw;
            }
        }
    };
    struct Lane final : Job {
        const decltype(lane)* run = nullptr;
        void Run(unsigned thread) override { (*run)(thread); }
    };
    const std::size_t helpers = std::min<std::size_t>(helpers_.size(), count - 1);
    std::vector<Lane> lanes(helpers);
    for (Lane& each : lanes) {
        each.run = &lane;
        Post(each);
    }
    std::exception_ptr failure;
    try {
        lane(Threads() - 1);
    } catch (...) {
        failure = std::current_exception();
    }
    for (Lane& each : lanes) {
        try {
            Wait(each);
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace kvor::lists
