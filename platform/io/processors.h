// How many processors this program may run its threads on.
#pragma once

namespace kvor {

// The processors the system lets this process use (its affinity, where the system has one:
// a program started with taskset or start /affinity gets only those), at least 1.
unsigned UsableProcessors() noexcept;

}  // namespace kvor
