// The loop of the batch check, over files that are already open.
#pragma once

#include <cstdint>

#include "batch/plain_lines.h"
#include "platform/io/cr_line_reader.h"
#include "platform/io/text_writer.h"

namespace kvor {

// Counts to go on from, as if that many lines had been read, and had failed, before the input:
// for tests of counts that take billions of lines to reach.
struct CountsSoFar {
    std::int64_t lines = 0;
    std::int64_t failing = 0;
};

// Sets `line_count` and `invalid_count` to 0, then reads `input` to its end and writes one
// report line to `report` per line read, and at the end sets the counters to the lines read and
// failing. Lines longer than the reader holds at once go to the report piece by piece. On any
// error the report ends with its last whole line: a failed write cuts it back to there, and so
// does an error part-way through a line that went to the report in pieces (the error says when
// the cut failed); the counters then stay at 0. `report` writes in the caller's thread
// (TextWriter::Writing::kInCaller), where a failed write is seen at once. Closes neither file.
// `loop` chooses the loop over plain lines; every choice gives the same.
void CheckLines(CrLineReader& input, TextWriter& report, std::int64_t& line_count,
                std::int64_t& invalid_count, PlainLinesLoop loop = PlainLinesLoop::kBest,
                CountsSoFar so_far = {});

}  // namespace kvor
