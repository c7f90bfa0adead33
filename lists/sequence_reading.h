// Reads a list whole into a sequence of keys: a plain list in blocks of whole lines, keyed on
// several threads at once; the other kinds entry by entry.
#pragma once

#include <cstdint>

#include "lists/entry_keys.h"
#include "lists/entry_sequence.h"
#include "lists/list_reader.h"
#include "lists/list_tally.h"
#include "lists/worker_pool.h"

namespace kvor::lists {

// Reads every entry of `reader` into `sequence`, its key with `tag` (bits above kKeyBits), and
// counts it in `tally`, all but its different entries. The entries, their keys (the texts'
// keys given in the order the texts first appear) and lines are those that reading it entry by
// entry gives. Closes the reader. Throws ListError, or what the reading's observer throws.
void ReadSequence(ListReader& reader, EntryKeys& keys, std::uint64_t tag, ListTally& tally,
                  EntrySequence& sequence, WorkerPool& pool);

}  // namespace kvor::lists
