// Reads a list whole and counts what its statistics need.
#pragma once

#include <cstdint>

#include "lists/entry_keys.h"
#include "lists/list_reader.h"
#include "lists/list_tally.h"
#include "lists/statistics.h"
#include "lists/worker_pool.h"

namespace kvor::lists {

struct StatisticsReading {
    // Over the distinct valid numbers, with the list's counts beside them (the invalid
    // entries by reason, each time they occur).
    Statistics statistics;
    ListTally tally;
    // The different valid entries (a valid text that is not 13 digits among them, which the
    // statistics leave out).
    std::uint64_t distinct_valid = 0;
};

// Reads every entry of `reader` and counts its distinct valid numbers by sex, age on `as_of`,
// decade and region. Closes the reader. Throws ListError.
StatisticsReading ReadListStatistics(ListReader& reader, EntryKeys& keys, CalendarDate as_of,
                                     WorkerPool& pool);

}  // namespace kvor::lists
