// The lines of a run's summary for the window's memo: what the command says on standard error,
// then a short count in the window's words and the first results of the table it writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/kvor-list/verb_options.h"
#include "apps/kvor-lists/list_job.h"

namespace kvor::lists_window {

class JobSummary : public list_command::VerbListener {
  public:
    // How many results are shown one by one.
    static constexpr std::size_t kShown = 10;

    explicit JobSummary(Operation operation) : operation_(operation) {}

    void Say(const std::string& text) override { said_.push_back(text); }
    void Row(const std::vector<list_command::Cell>& cells) override;

    // The memo's lines; `valid` is Statistika's count of distinct valid numbers.
    std::vector<std::string> Lines(std::uint64_t valid = 0) const;

  private:
    Operation operation_;
    std::vector<std::string> said_;
    std::vector<std::string> shown_;
    std::uint64_t results_ = 0;
};

}  // namespace kvor::lists_window
