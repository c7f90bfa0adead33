// What every reading of a list as keys shares: the name of what it counts.
#pragma once

#include "lists/list_reader.h"
#include "lists/list_tally.h"

namespace kvor::lists {

// Names `tally` after the list that `reader` reads.
inline void NameTally(ListTally& tally, const ListReader& reader) {
    tally.name = reader.Name();
    tally.kind_note = reader.KindNote();
}

}  // namespace kvor::lists
