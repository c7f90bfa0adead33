// Follows a run's reading: feeds the progress callback and stops the reading when asked.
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
    // Says that everything has been read.
    void Finish();

    void Read(std::uint64_t bytes) override;

  private:
    void Tell();

    std::stop_token stop_;
    const std::function<void(JobProgress)>& progress_;
    JobProgress now_;
};

}  // namespace kvor::lists_window
