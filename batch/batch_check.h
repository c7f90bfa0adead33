// The batch check: "KVOR.txt" in the current folder in, the numbered report "KVORr.txt" out.
#pragma once

#include <cstdint>
#include <string>

namespace kvor {

// Lines read and lines failing in the current (or last) run; set to 0 once both files are open.
extern std::int64_t LineCount;
extern std::int64_t InvalidCount;

// Checks every line of "KVOR.txt" as a citizen number and writes one report line per input
// line to "KVORr.txt", emptied first. Throws IoError: before the report is touched when the
// input does not open; otherwise after closing both files with every finished report line
// written out.
void RunBatchCheck();

// The same for any two files: `input_name` in, `report_name` out, each a path, or "-" for
// standard input or output (a file called "-" is "./-"). Standard output is written from where
// it stands, not emptied. The same promises hold: the input is never changed, an input that
// cannot be read leaves the report untouched, and every finished line is written on an error.
void RunBatchCheck(const std::string& input_name, const std::string& report_name);

}  // namespace kvor
