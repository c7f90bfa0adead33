// The loop of the batch check, over files that are already open.
#pragma once

#include "platform/text_reader.h"
#include "platform/text_writer.h"

namespace kvor {

// Sets LineCount and InvalidCount to 0, then reads `input` to its end and writes one report
// line to `report` per line read, counting lines and failures. Closes neither file.
void CheckLines(TextReader& input, TextWriter& report);

}  // namespace kvor
