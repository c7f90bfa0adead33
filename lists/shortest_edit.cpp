#include "lists/shortest_edit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace kvor::lists {
namespace {

using Index = std::ptrdiff_t;

// Myers' divide and conquer, as GNU diff's analyze.c lays it out: the furthest reaching paths
// are searched from both corners at once, one more difference each round, until they overlap;
// the place where they do lies on a shortest path and splits the problem in two.
class Differ {
  public:
    Differ(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b, std::uint64_t work,
           EqualRuns& runs)
        : a_(a), b_(b), budget_(work), runs_(runs) {
        // A search of c rounds takes at least c * c steps, so the budget bounds the rounds
        // and with them the tables of furthest reaching paths.
        const auto most = static_cast<Index>(std::sqrt(static_cast<double>(work))) + 1;
        max_rounds_ = std::min<Index>(most, static_cast<Index>((a.size() + b.size()) / 2 + 1));
        // Past about the square root of the lists' length (and never fewer than kCheapRounds)
        // a search stops at the best place it has reached, as diff does unless it is asked for
        // the minimal script: a block of entries moved costs a few such searches instead of
        // the whole budget, and is reported as left out in one place and added in another.
        cheap_rounds_ = std::max<Index>(
            kCheapRounds,
            static_cast<Index>(std::sqrt(static_cast<double>(a.size() + b.size()))) + 1);
        offset_ = max_rounds_ + 2;
        forward_.resize(static_cast<std::size_t>(2 * offset_ + 1));
        backward_.resize(forward_.size());
    }

    void Compare(Index x0, Index x1, Index y0, Index y1) {
        const Index start_x = x0;
        const Index start_y = y0;
        {
            const Index run = Forward(x0, y0, std::min(x1 - x0, y1 - y0));
            x0 += run;
            y0 += run;
        }
        Keep(start_x, start_y, x0 - start_x);
        const Index suffix = Backward(x1, y1, std::min(x1 - x0, y1 - y0));
        x1 -= suffix;
        y1 -= suffix;
        Index xmid = 0;
        Index ymid = 0;
        if (x0 == x1 || y0 == y1) {
            // Only entries left out or added: nothing to keep.
        } else if (!spent_ && MiddleSnake(x0, x1, y0, y1, xmid, ymid)) {
            Compare(x0, xmid, y0, ymid);
            Compare(xmid, x1, ymid, y1);
        } else {
            spent_ = true;
            ByPlace(x0, x1, y0, y1);
        }
        Keep(x1, y1, suffix);
    }

  private:
    // How many entries from a[x] and b[y] on are equal in turn, at most `most` (which may be
    // 0 or less): most snakes stop at once, the few others run a long way, tried four at a time.
    Index Forward(Index x, Index y, Index most) const noexcept {
        const std::uint64_t* const a = a_.data() + x;
        const std::uint64_t* const b = b_.data() + y;
        if (most <= 0 || a[0] != b[0]) {
            return 0;
        }
        Index run = 1;
        while (run + 4 <= most && ((a[run] ^ b[run]) | (a[run + 1] ^ b[run + 1]) |
                                   (a[run + 2] ^ b[run + 2]) | (a[run + 3] ^ b[run + 3])) == 0) {
            run += 4;
        }
        while (run < most && a[run] == b[run]) {
            ++run;
        }
        return run;
    }
    // How many entries before a[x] and b[y] are equal in turn, back from there, at most `most`.
    Index Backward(Index x, Index y, Index most) const noexcept {
        const std::uint64_t* const a = a_.data() + x;
        const std::uint64_t* const b = b_.data() + y;
        if (most <= 0 || a[-1] != b[-1]) {
            return 0;
        }
        Index run = 1;
        while (run + 4 <= most &&
               ((a[-run - 1] ^ b[-run - 1]) | (a[-run - 2] ^ b[-run - 2]) |
                (a[-run - 3] ^ b[-run - 3]) | (a[-run - 4] ^ b[-run - 4])) == 0) {
            run += 4;
        }
        while (run < most && a[-run - 1] == b[-run - 1]) {
            ++run;
        }
        return run;
    }

    void Keep(Index x, Index y, Index length) {
        if (length > 0) {
            runs_.Equal(static_cast<std::size_t>(x), static_cast<std::size_t>(y),
                        static_cast<std::size_t>(length));
        }
    }

    void ByPlace(Index x0, Index x1, Index y0, Index y1) {
        const Index pairs = std::min(x1 - x0, y1 - y0);
        Index run = 0;
        for (Index k = 0; k <= pairs; ++k) {
            if (k < pairs && a_[x0 + k] == b_[y0 + k]) {
                ++run;
            } else {
                Keep(x0 + k - run, y0 + k - run, run);
                run = 0;
            }
        }
    }

    static constexpr Index kCheapRounds = 4096;

    // After `rounds` rounds of MiddleSnake without the paths meeting: the point that one of
    // them has carried furthest from its corner, on a path from that corner, with as many
    // entries kept on it as the search found. False when it is a corner (no progress made).
    bool BestReached(Index x0, Index x1, Index y0, Index y1, Index fmin, Index fmax, Index bmin,
                     Index bmax, Index& xmid, Index& ymid) {
        const Index fmid = x0 - y0;
        const Index bmid = x1 - y1;
        Index forward_x = x0;
        Index forward_sum = x0 + y0;
        for (Index d = fmax; d >= fmin; d -= 2) {
            Index x = std::min(forward_[d - fmid + offset_], x1);
            Index y = x - d;
            if (y > y1) {
                x = y1 + d;
                y = y1;
            }
            if (x + y > forward_sum) {
                forward_sum = x + y;
                forward_x = x;
            }
        }
        Index backward_x = x1;
        Index backward_sum = x1 + y1;
        for (Index d = bmax; d >= bmin; d -= 2) {
            Index x = std::max(backward_[d - bmid + offset_], x0);
            Index y = x - d;
            if (y < y0) {
                x = y0 + d;
                y = y0;
            }
            if (x + y < backward_sum) {
                backward_sum = x + y;
                backward_x = x;
            }
        }
        if ((x1 + y1) - backward_sum < forward_sum - (x0 + y0)) {
            xmid = forward_x;
            ymid = forward_sum - forward_x;
        } else {
            xmid = backward_x;
            ymid = backward_sum - backward_x;
        }
        return !(xmid == x0 && ymid == y0) && !(xmid == x1 && ymid == y1);
    }

    // Finds a point (xmid, ymid) on a shortest path through a[x0..x1) and b[y0..y1), which
    // differ at both ends, or after cheap_rounds_ rounds the best one reached (BestReached).
    // False when the budget runs out first.
    bool MiddleSnake(Index x0, Index x1, Index y0, Index y1, Index& xmid, Index& ymid) {
        // Diagonals are numbered x - y; each table holds the furthest x reached on each.
        const Index dmin = x0 - y1;
        const Index dmax = x1 - y0;
        const Index fmid = x0 - y0;
        const Index bmid = x1 - y1;
        const auto fd = [&](Index d) -> Index& { return forward_[d - fmid + offset_]; };
        const auto bd = [&](Index d) -> Index& { return backward_[d - bmid + offset_]; };
        Index fmin = fmid;
        Index fmax = fmid;
        Index bmin = bmid;
        Index bmax = bmid;
        const bool odd = ((fmid - bmid) & 1) != 0;
        fd(fmid) = x0;
        bd(bmid) = x1;
        for (Index round = 1; round <= max_rounds_ && work_ <= budget_; ++round) {
            if (fmin > dmin) {
                fd(--fmin - 1) = -1;
            } else {
                ++fmin;
            }
            if (fmax < dmax) {
                fd(++fmax + 1) = -1;
            } else {
                --fmax;
            }
            for (Index d = fmax; d >= fmin; d -= 2) {
                const Index low = fd(d - 1);
                const Index high = fd(d + 1);
                Index x = low >= high ? low + 1 : high;
                const Index from = x;
                Index y = x - d;
                {
                    const Index run = Forward(x, y, std::min(x1 - x, y1 - y));
                    x += run;
                    y += run;
                }
                work_ += static_cast<std::uint64_t>(1 + x - from);
                fd(d) = x;
                if (odd && bmin <= d && d <= bmax && bd(d) <= x) {
                    xmid = x;
                    ymid = y;
                    return true;
                }
            }
            if (bmin > dmin) {
                bd(--bmin - 1) = std::numeric_limits<Index>::max();
            } else {
                ++bmin;
            }
            if (bmax < dmax) {
                bd(++bmax + 1) = std::numeric_limits<Index>::max();
            } else {
                --bmax;
            }
            for (Index d = bmax; d >= bmin; d -= 2) {
                const Index low = bd(d - 1);
                const Index high = bd(d + 1);
                Index x = low < high ? low : high - 1;
                const Index from = x;
                Index y = x - d;
                {
                    const Index run = Backward(x, y, std::min(x - x0, y - y0));
                    x -= run;
                    y -= run;
                }
                work_ += static_cast<std::uint64_t>(1 + from - x);
                bd(d) = x;
                if (!odd && fmin <= d && d <= fmax && x <= fd(d)) {
                    xmid = x;
                    ymid = y;
                    return true;
                }
            }
            if (round >= cheap_rounds_) {
                return BestReached(x0, x1, y0, y1, fmin, fmax, bmin, bmax, xmid, ymid);
            }
        }
        return false;
    }

    std::span<const std::uint64_t> a_;
    std::span<const std::uint64_t> b_;
    std::uint64_t budget_;
    std::uint64_t work_ = 0;
    bool spent_ = false;
    EqualRuns& runs_;
    Index max_rounds_ = 0;
    Index cheap_rounds_ = 0;
    Index offset_ = 0;
    std::vector<Index> forward_;
    std::vector<Index> backward_;
};

}  // namespace

void ShortestEdit(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b,
                  std::uint64_t work, EqualRuns& runs) {
    Differ differ(a, b, work, runs);
    differ.Compare(0, static_cast<Index>(a.size()), 0, static_cast<Index>(b.size()));
}

}  // namespace kvor::lists
