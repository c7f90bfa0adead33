// Follows a run's reading and writing (JobProgress): feeds the progress callback, and stops
// the run when asked, also while its rows are written.
#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "apps/kvor-lists/list_job.h"
#include "lists/list_reader.h"

namespace kvor::lists_window {

class JobWatch : public lists::ReadingObserver {
  public:
    // `inputs` are the lists' paths; their sizes make the total.
    JobWatch(const std::vector<std::string>& inputs, std::stop_token stop,
             const std::function<void(JobProgress)>& progress);

    // Throws JobCancelled when a stop has been asked for.
    void CheckStop() const;
    // A row of the result has been written; throws JobCancelled when a stop has been asked for.
    void Wrote();
    // Says that the run is done.
    void Finish();

    void Read(std::uint64_t bytes) override;

  private:
    void Tell();

    std::stop_token stop_;
    const std::function<void(JobProgress)>& progress_;
    std::uint64_t inputs_ = 0;   // their bytes
    std::uint64_t read_ = 0;     // of them
    std::uint64_t written_ = 0;  // rows, as bytes of a plain list's lines
    bool finished_ = false;
    JobProgress now_;
};

}  // namespace kvor::lists_window
