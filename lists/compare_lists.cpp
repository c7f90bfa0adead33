#include "lists/compare_lists.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "lists/entry_sequence.h"
#include "lists/key_filter.h"
#include "lists/large_words.h"
#include "lists/sequence_reading.h"
#include "lists/shortest_edit.h"

namespace kvor::lists {
namespace {

// Steps the search for the shortest script may take (see ShortestEdit): a few seconds, enough
// for some ten thousand entries moved or out of step among those that have an equal in the
// other list (an entry retyped or left out mostly has none, and costs the search nothing).
constexpr std::uint64_t kSearchWork = std::uint64_t{1} << 29;
// Up to this many pairs in a stretch, its surplus entries go where the pairs' texts are
// closest; past it they follow the pairs, to bound the texts compared.
constexpr std::size_t kMaxWeighedPairs = std::size_t{1} << 16;
// How many keys ahead a look-up in a filter asks for its memory.
constexpr std::size_t kPrefetchAhead = 64;

EntrySequence ReadWhole(ListReader& reader, EntryKeys& keys, ListTally& tally, WorkerPool& pool) {
    EntrySequence sequence;
    ReadSequence(reader, keys, 0, tally, sequence, pool);
    return sequence;
}

std::size_t CountDifferingPositions(std::string_view first, std::string_view second) {
    const std::size_t shortest = std::min(first.size(), second.size());
    std::size_t count = std::max(first.size(), second.size()) - shortest;
    for (std::size_t i = 0; i < shortest; ++i) {
        count += first[i] != second[i];
    }
    return count;
}

// The entries of a list that have an equal in the other one: only they can be kept by a script,
// so the search runs over them alone, and finds the same shortest scripts faster where entries
// were retyped or left out (GNU diff drops such lines too). The filter may keep an entry with
// no equal, which the search then finds to differ.
struct Candidates {
    // 1 for each entry of the list kept, 0 for the others: every byte is written, so the
    // room is not filled first.
    std::unique_ptr<std::uint8_t[]> kept;
    std::size_t entries = 0;
    LargeWords keys;
    std::size_t count = 0;
    std::span<const std::uint64_t> Keys() const noexcept { return {keys.get(), count}; }
};

// The candidates of `list` against the filter of the other list, their keys in `room` (of
// list.Size() keys at least), which becomes theirs.
Candidates Matchable(const EntrySequence& list, const KeyFilter& other, LargeWords room,
                     WorkerPool& pool) {
    Candidates candidates;
    candidates.entries = list.Size();
    candidates.kept = std::make_unique_for_overwrite<std::uint8_t[]>(list.Size());
    std::vector<std::size_t> counts(list.Blocks() + 1, 0);
    pool.ForEach(list.Blocks(), [&](std::size_t block, unsigned) {
        const std::span<const std::uint64_t> keys = list.BlockKeys(block);
        std::uint8_t* const kept = candidates.kept.get() + list.BlockStart(block);
        std::size_t count = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i + kPrefetchAhead < keys.size()) {
                other.Prefetch(keys[i + kPrefetchAhead]);
            }
            kept[i] = other.MayHold(keys[i]) ? 1 : 0;
            count += kept[i];
        }
        counts[block + 1] = count;
    });
    for (std::size_t block = 0; block < list.Blocks(); ++block) {
        counts[block + 1] += counts[block];
    }
    candidates.count = counts.back();
    candidates.keys = std::move(room);
    pool.ForEach(list.Blocks(), [&](std::size_t block, unsigned) {
        const std::span<const std::uint64_t> keys = list.BlockKeys(block);
        const std::uint8_t* const kept = candidates.kept.get() + list.BlockStart(block);
        std::uint64_t* out = candidates.keys.get() + counts[block];
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (kept[i] != 0) {
                *out++ = keys[i];
            }
        }
    });
    return candidates;
}

// The filter of a list's keys. Up to kMostFilters threads each add the keys of their share of
// the list's blocks to a filter of their own; the filters are then merged, all threads each
// taking a share of the filter's blocks. Bits only ever added, the filter is the one that
// adding the keys in turn makes.
constexpr std::size_t kMostFilters = 4;

KeyFilter FilterOf(const EntrySequence& list, WorkerPool& pool) {
    const std::size_t filters = std::min<std::size_t>(
        {pool.Threads(), kMostFilters, std::max<std::size_t>(list.Blocks(), 1)});
    std::vector<KeyFilter> own;
    own.reserve(filters);
    for (std::size_t i = 0; i < filters; ++i) {
        own.emplace_back(list.Size());
    }
    pool.ForEach(filters, [&](std::size_t lane, unsigned) {
        KeyFilter& filter = own[lane];
        constexpr std::size_t kBatch = 64;
        std::uint64_t hashes[kBatch];
        for (std::size_t block = lane; block < list.Blocks(); block += filters) {
            const std::span<const std::uint64_t> keys = list.BlockKeys(block);
            for (std::size_t first = 0; first < keys.size(); first += kBatch) {
                const std::size_t count = std::min(kBatch, keys.size() - first);
                for (std::size_t i = 0; i < count; ++i) {
                    hashes[i] = KeyFilter::Hash(keys[first + i]);
                    filter.PrefetchHash(hashes[i]);
                }
                for (std::size_t i = 0; i < count; ++i) {
                    filter.AddHash(hashes[i]);
                }
            }
        }
    });
    KeyFilter& merged = own.front();
    if (filters > 1) {
        const std::size_t shares = 4 * static_cast<std::size_t>(pool.Threads());
        pool.ForEach(shares, [&](std::size_t share, unsigned) {
            const std::size_t begin = merged.Blocks() * share / shares;
            const std::size_t end = merged.Blocks() * (share + 1) / shares;
            for (std::size_t i = 1; i < filters; ++i) {
                merged.Merge(own[i], begin, end);
            }
        });
    }
    return std::move(merged);
}

// Where a candidate's index is in the whole list, for indexes asked in rising order.
class CandidatePlaces {
  public:
    explicit CandidatePlaces(const Candidates& candidates)
        : kept_(candidates.kept.get()), size_(candidates.entries) {
        Skip();
    }

    std::size_t Place(std::size_t candidate) noexcept {
        while (candidate_ < candidate) {
            ++candidate_;
            ++place_;
            Skip();
        }
        return place_;
    }

    // How many candidates from the one last asked for on, that one included, lie at
    // consecutive places, counting no further than `most`.
    std::size_t Consecutive(std::size_t most) const noexcept {
        const std::size_t left = std::min(most, size_ - place_);
        const void* const gap = std::memchr(kept_ + place_, 0, left);
        return gap == nullptr ? left
                              : static_cast<std::size_t>(static_cast<const std::uint8_t*>(gap) -
                                                         (kept_ + place_));
    }
    // Moves on by `count` candidates, which Consecutive() said lie at consecutive places.
    void Advance(std::size_t count) noexcept {
        candidate_ += count;
        place_ += count;
        Skip();
    }

  private:
    void Skip() noexcept {
        while (place_ < size_ && kept_[place_] == 0) {
            ++place_;
        }
    }

    const std::uint8_t* kept_;
    std::size_t size_;
    std::size_t candidate_ = 0;
    std::size_t place_ = 0;
};

// Turns the kept entries into the differences between them: each stretch of entries between
// two kept ones (or an end) pairs up as changed entries, the surplus missing or added.
class Report : public EqualRuns {
  public:
    Report(const EntrySequence& a, const EntrySequence& b, const Candidates& a_candidates,
           const Candidates& b_candidates, const EntryKeys& keys, const DifferenceVisit& visit,
           CompareOutcome& outcome)
        : a_(a),
          b_(b),
          a_places_(a_candidates),
          b_places_(b_candidates),
          keys_(keys),
          visit_(visit),
          outcome_(outcome) {}

    void Equal(std::size_t x, std::size_t y, std::size_t length) override {
        while (length > 0) {
            const std::size_t i = a_places_.Place(x);
            const std::size_t j = b_places_.Place(y);
            Stretch(i, j);
            // The kept entries that follow at consecutive places in both lists leave no
            // stretch between them.
            const std::size_t run =
                std::min(a_places_.Consecutive(length), b_places_.Consecutive(length));
            a_places_.Advance(run);
            b_places_.Advance(run);
            i_ = i + run;
            j_ = j + run;
            x += run;
            y += run;
            length -= run;
        }
    }

    void Finish() { Stretch(a_.Size(), b_.Size()); }

  private:
    // The differences of a[i_ .. i_end) against b[j_ .. j_end).
    void Stretch(std::size_t i_end, std::size_t j_end) {
        const std::size_t x = i_end - i_;
        const std::size_t y = j_end - j_;
        if (x == 0 && y == 0) {
            return;
        }
        const std::size_t pairs = std::min(x, y);
        const std::size_t extra = std::max(x, y) - pairs;
        const std::size_t run = SurplusAt(pairs, extra, x > y);
        const auto paired = [&](std::size_t k) {
            const std::size_t shift = k >= run ? extra : 0;
            return std::pair{i_ + k + (x > y ? shift : 0), j_ + k + (y > x ? shift : 0)};
        };
        for (std::size_t k = 0; k < run; ++k) {
            Changed(paired(k));
        }
        for (std::size_t k = 0; k < extra; ++k) {
            if (x > y) {
                ++outcome_.missing;
                visit_(DifferenceKind::kMissing, Side(a_, i_ + run + k), DifferenceSide{});
            } else {
                ++outcome_.added;
                visit_(DifferenceKind::kAdded, DifferenceSide{}, Side(b_, j_ + run + k));
            }
        }
        for (std::size_t k = run; k < pairs; ++k) {
            Changed(paired(k));
        }
    }

    // How many pairs come before the surplus entries: where the pairs' texts differ in fewest
    // positions (the first such place), as a left out or added line leaves its neighbours
    // unchanged.
    std::size_t SurplusAt(std::size_t pairs, std::size_t extra, bool first_longer) const {
        if (extra == 0 || pairs == 0 || pairs > kMaxWeighedPairs) {
            return pairs;
        }
        const auto cost = [&](std::size_t i, std::size_t j) {
            return CountDifferingPositions(keys_.Text(a_.Key(i)), keys_.Text(b_.Key(j)));
        };
        // Pairs before the surplus cost `before`, those after it `after`.
        std::vector<std::size_t> after(pairs + 1, 0);
        for (std::size_t k = pairs; k-- > 0;) {
            after[k] = after[k + 1] +
                       (first_longer ? cost(i_ + k + extra, j_ + k) : cost(i_ + k, j_ + k + extra));
        }
        std::size_t best = 0;
        std::size_t best_cost = after[0];
        std::size_t before = 0;
        for (std::size_t run = 1; run <= pairs; ++run) {
            before += cost(i_ + run - 1, j_ + run - 1);
            if (before + after[run] < best_cost) {
                best_cost = before + after[run];
                best = run;
            }
        }
        return best;
    }

    void Changed(std::pair<std::size_t, std::size_t> at) {
        // Only a search cut short pairs equal entries; they are no difference.
        if (a_.Key(at.first) == b_.Key(at.second)) {
            return;
        }
        ++outcome_.changed;
        visit_(DifferenceKind::kChanged, Side(a_, at.first), Side(b_, at.second));
    }

    static DifferenceSide Side(const EntrySequence& list, std::size_t index) {
        return DifferenceSide{true, list.Key(index), list.Line(index)};
    }

    const EntrySequence& a_;
    const EntrySequence& b_;
    CandidatePlaces a_places_;
    CandidatePlaces b_places_;
    const EntryKeys& keys_;
    const DifferenceVisit& visit_;
    CompareOutcome& outcome_;
    std::size_t i_ = 0;
    std::size_t j_ = 0;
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
    WorkerPool pool;
    const EntrySequence a = ReadWhole(first, keys, outcome.first, pool);
    const EntrySequence b = ReadWhole(second, keys, outcome.second, pool);
    Candidates a_candidates;
    Candidates b_candidates;
    {
        const KeyFilter in_b = FilterOf(b, pool);
        a_candidates = Matchable(a, in_b, NewLargeWords(a.Size()), pool);
    }
    {
        const KeyFilter in_a = FilterOf(a, pool);
        b_candidates = Matchable(b, in_a, NewLargeWords(b.Size()), pool);
    }
    Report report(a, b, a_candidates, b_candidates, keys, visit, outcome);
    ShortestEdit(a_candidates.Keys(), b_candidates.Keys(), kSearchWork, report);
    report.Finish();
    return outcome;
}

}  // namespace kvor::lists
