// The loop over plain lines (13 digits and CR LF), the batch check's fastest path: the usual
// input is nothing else.
#pragma once

#include "batch/running_number.h"
#include "platform/io/cr_line_reader.h"

namespace kvor {

// Which loop takes the plain lines: the fastest this processor can run, or the one that runs on
// any (for tests, which hold the two to the same report).
enum class PlainLinesLoop { kBest, kPortable };

// Checks the plain lines at the reader's place and puts their report lines at `out`, counting
// them in `line_start` and the failing ones in `failure_end`. Stops at any other line, where the
// reader's buffered bytes end, and where less room than a few lines need is left before `limit`.
// Returns the end of the report lines put.
char* ReportPlainLines(PlainLinesLoop loop, CrLineReader& input, char* out, const char* limit,
                       RunningNumber& line_start, RunningNumber& failure_end) noexcept;

}  // namespace kvor
