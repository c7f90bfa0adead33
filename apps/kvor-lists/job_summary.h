// The lines of a run's summary for the window's memo, in the window's words: each list's tally,
// a count, and the first results of the table that the run writes.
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

    // The command's own lines, which are in its words: the window says the same from the
    // tallies.
    void Say(const std::string&) override {}
    void Tallies(const std::vector<lists::ListTally>& tallies) override { tallies_ = tallies; }
    void Row(const std::vector<list_command::Cell>& cells) override;

    // The memo's lines; `valid` is Statistika's count of distinct valid numbers.
    std::vector<std::string> Lines(std::uint64_t valid = 0) const;

  private:
    Operation operation_;
    std::vector<lists::ListTally> tallies_;
    std::vector<std::string> shown_;
    std::uint64_t results_ = 0;
    std::uint64_t changed_ = 0, missing_ = 0, added_ = 0;  // Dvostruki unos's kinds
};

}  // namespace kvor::lists_window
