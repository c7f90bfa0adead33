#include "lists/compare_lists.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "lists/entry_sequence.h"

namespace kvor::lists {
namespace {

// How far ahead a place where the lists agree again is looked for, in entries of both lists
// together, and how many equal entries in a row make one.
constexpr std::size_t kMaxShift = 100;
constexpr std::size_t kAgreeing = 3;
// After a search that finds nothing, the next searches wait for this many more unequal pairs,
// twice as many each time, so that two unrelated lists take linear time.
constexpr std::size_t kMaxWait = 1024;

EntrySequence ReadSequence(ListReader& reader, EntryKeys& keys, ListTally& tally) {
    tally.name = reader.Name();
    EntrySequence sequence;
    RawEntry entry;
    while (reader.Next(entry)) {
        const KeyedEntry keyed = keys.Key(entry);
        sequence.Add(keyed.key, entry.line);
        ++tally.entries;
        tally.invalid += !keyed.valid;
        tally.leading_zero_lost += keyed.leading_zero_lost;
        tally.restored += keyed.restored;
    }
    tally.empty = reader.EmptyEntries();
    reader.Close();
    return sequence;
}

class Aligner {
  public:
    Aligner(const EntrySequence& a, const EntrySequence& b) : a_(a), b_(b) {}

    // Whether the lists agree from a_[p] and b_[q] on: both end there, or kAgreeing entries (or
    // all that are left of either) are equal.
    bool AgreeAt(std::size_t p, std::size_t q) const noexcept {
        const std::size_t left = std::min({kAgreeing, a_.Size() - p, b_.Size() - q});
        if (left == 0) {
            return p == a_.Size() && q == b_.Size();
        }
        for (std::size_t k = 0; k < left; ++k) {
            if (a_.Key(p + k) != b_.Key(q + k)) {
                return false;
            }
        }
        return true;
    }

    // The nearest (x, y) ahead of (i, j) where the lists agree again: fewest entries skipped,
    // and of those the most even split (changed entries before missing or added ones).
    bool FindAgreement(std::size_t i, std::size_t j, std::size_t& x,
                       std::size_t& y) const noexcept {
        for (std::size_t d = 1; d <= kMaxShift; ++d) {
            for (std::size_t k = 0; k <= d; ++k) {
                // k-th closest split to d/2: d/2, then alternating around it.
                const std::size_t half = d / 2;
                const std::size_t step = (k + 1) / 2;
                std::size_t dx;
                if (k % 2 == 1) {
                    dx = half + step;
                } else if (step <= half) {
                    dx = half - step;
                } else {
                    continue;
                }
                if (dx > d) {
                    continue;
                }
                const std::size_t dy = d - dx;
                if (i + dx <= a_.Size() && j + dy <= b_.Size() && AgreeAt(i + dx, j + dy)) {
                    x = dx;
                    y = dy;
                    return true;
                }
            }
        }
        return false;
    }

  private:
    const EntrySequence& a_;
    const EntrySequence& b_;
};

}  // namespace

std::vector<std::size_t> DifferingPositions(std::string_view first, std::string_view second) {
    std::vector<std::size_t> positions;
    const std::size_t longest = std::max(first.size(), second.size());
    for (std::size_t i = 0; i < longest; ++i) {
        if (i >= first.size() || i >= second.size() || first[i] != second[i]) {
            positions.push_back(i + 1);
        }
    }
    return positions;
}

CompareOutcome CompareLists(ListReader& first, ListReader& second, EntryKeys& keys,
                            const DifferenceVisit& visit) {
    CompareOutcome outcome;
    const EntrySequence a = ReadSequence(first, keys, outcome.first);
    const EntrySequence b = ReadSequence(second, keys, outcome.second);
    const auto side = [](const EntrySequence& list, std::size_t index) {
        return DifferenceSide{true, list.Key(index), list.Line(index)};
    };
    const auto changed = [&](std::size_t i, std::size_t j) {
        ++outcome.changed;
        visit(DifferenceKind::kChanged, side(a, i), side(b, j));
    };
    const auto missing = [&](std::size_t i) {
        ++outcome.missing;
        visit(DifferenceKind::kMissing, side(a, i), DifferenceSide{});
    };
    const auto added = [&](std::size_t j) {
        ++outcome.added;
        visit(DifferenceKind::kAdded, DifferenceSide{}, side(b, j));
    };
    const Aligner aligner(a, b);
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t wait = 0;
    std::size_t next_wait = 1;
    while (i < a.Size() && j < b.Size()) {
        if (a.Key(i) == b.Key(j)) {
            ++i;
            ++j;
            continue;
        }
        std::size_t x = 0;
        std::size_t y = 0;
        if (wait == 0 && aligner.FindAgreement(i, j, x, y)) {
            next_wait = 1;
            // The entries skipped pair up where their texts are closest: the ones left over
            // are a run somewhere among them, as a left out or added line is.
            const std::size_t pairs = std::min(x, y);
            const std::size_t extra = std::max(x, y) - pairs;
            const auto paired = [&](std::size_t k, std::size_t run) {
                return std::pair{i + k + (x > y && k >= run ? extra : 0),
                                 j + k + (y > x && k >= run ? extra : 0)};
            };
            std::size_t best_run = pairs;
            if (extra > 0) {
                std::size_t best_cost = SIZE_MAX;
                for (std::size_t run = 0; run <= pairs; ++run) {
                    std::size_t cost = 0;
                    for (std::size_t k = 0; k < pairs; ++k) {
                        const auto [p, q] = paired(k, run);
                        cost += DifferingPositions(keys.Text(a.Key(p)), keys.Text(b.Key(q))).size();
                    }
                    if (cost < best_cost) {
                        best_cost = cost;
                        best_run = run;
                    }
                }
            }
            for (std::size_t k = 0; k < best_run; ++k) {
                changed(paired(k, best_run).first, paired(k, best_run).second);
            }
            for (std::size_t k = 0; k < extra; ++k) {
                if (x > y) {
                    missing(i + best_run + k);
                } else {
                    added(j + best_run + k);
                }
            }
            for (std::size_t k = best_run; k < pairs; ++k) {
                changed(paired(k, best_run).first, paired(k, best_run).second);
            }
            i += x;
            j += y;
            continue;
        }
        if (wait == 0) {
            wait = next_wait;
            next_wait = std::min(next_wait * 2, kMaxWait);
        } else {
            --wait;
        }
        changed(i++, j++);
    }
    for (; i < a.Size(); ++i) {
        missing(i);
    }
    for (; j < b.Size(); ++j) {
        added(j);
    }
    return outcome;
}

}  // namespace kvor::lists
