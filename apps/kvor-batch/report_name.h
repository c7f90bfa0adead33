// The report's name when only the input is named.
#pragma once

#include <string>
#include <string_view>

namespace kvor {

// The report beside `input`, named as "KVORr.txt" is after "KVOR.txt": the file name's stem
// with "r" added, the same extension, in the same folder ("data/Radnici.txt" gives
// "data/Radnicir.txt", "Radnici" gives "Radnicir"). A dot that starts the file name is part
// of its stem. Folders end at "/", on Windows also at "\" and at a drive's ":".
std::string ReportNameBeside(std::string_view input);

}  // namespace kvor
