// The statistics as one line of JSON, the stable form for scripts.
#pragma once

#include <string>

#include "lists/statistics.h"

namespace kvor::lists {

// One object and a line end, its keys in this order:
// {"entries":N,"distinct":N,"valid":N,"invalid":{REASON:N,...},"duplicates":N,
//  "leading_zero_lost":N,"sex":{"male":N,"female":N},"age":{"0-4":N,...,"100+":N},
//  "decade":{"1950":N,...},"region":{"71":N,...},"born_after_as_of":N}
// "age" holds every group, also with 0; "decade" and "region" only those that hold a number;
// "invalid" the reasons that the engine counted, in the check's order. The last key comes after
// every key of the documented shape, so that scripts reading that shape are not disturbed: the
// valid numbers born after the as-of date, which are in no age group.
std::string StatisticsJson(const Statistics& statistics);

}  // namespace kvor::lists
