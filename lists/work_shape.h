// How the engine splits its work: how many threads, and how many bytes of a list a block of
// whole lines holds.
#pragma once

#include <cstddef>

namespace kvor::lists {

struct WorkShape {
    // Threads, the caller's own among them; 0: one a processor this process may use, at most
    // kMostThreads.
    unsigned threads = 0;
    // Bytes a block of a plain list is read in (and then keyed on its own); 0: kBlockBytes.
    std::size_t block_bytes = 0;

    // Whether the caller reads a regular file in turn and cuts it into blocks, as it does a
    // pipe, rather than each thread reading its own blocks.
    bool cut_in_caller = false;
    // Repeated entries that the search for duplicates places within one part of a list's keys
    // before it takes a slower way; 0: kPartRepeats.
    std::size_t part_repeats = 0;

    static constexpr unsigned kMostThreads = 16;
    static constexpr std::size_t kPartRepeats = (std::size_t{1} << 17) - 1;
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
};

// The shape in force, with the defaults filled in.
WorkShape CurrentWorkShape() noexcept;

// Puts another shape in force while it lives, for the tests: one thread, or many on few
// processors, or tiny blocks, whose edges then fall everywhere. Not for use while the engine
// runs on another thread.
class ScopedWorkShape {
  public:
    explicit ScopedWorkShape(WorkShape shape) noexcept;
    ~ScopedWorkShape();
    ScopedWorkShape(const ScopedWorkShape&) = delete;
    ScopedWorkShape& operator=(const ScopedWorkShape&) = delete;

  private:
    WorkShape before_;
};

}  // namespace kvor::lists
