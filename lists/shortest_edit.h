// The shortest edit script between two sequences of keys, as diff finds it: Myers' O(ND)
// algorithm, split at the middle snake so that it needs memory for neither the script nor a
// table as large as the lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kvor::lists {

// Receives the entries that the script keeps, in order.
class EqualRuns {
  public:
    virtual ~EqualRuns() = default;
    // a[x .. x+length) is kept as b[y .. y+length).
    virtual void Equal(std::size_t x, std::size_t y, std::size_t length) = 0;
};

// Gives `runs` the entries kept by a shortest script from `a` to `b` (the longest common
// subsequence), in order. Where two stretches are far apart (a search of more rounds than
// about the square root of their length), the script is one that diff would give: split at
// the furthest place the search reached, no longer the shortest, but a block moved shows as
// left out and added rather than changed throughout. The search takes about `work` steps at
// most (a step being a key compared or a diagonal tried); what it has not aligned by then is
// aligned by place instead: entries that are equal at the same distance from where the
// stretch starts are kept.
void ShortestEdit(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                  std::uint64_t work, EqualRuns& runs);

}  // namespace kvor::lists
