// Writing past the process's file-size limit (ulimit -f) as an ordinary write error.
#pragma once

namespace kvor {

// From now on, a write past the file-size limit fails with EFBIG, which the text files report
// as an IoError like any other write failure, instead of raising SIGXFSZ, whose default action
// ends the process without a word and loses the report's buffered lines. Affects the whole
// process and stays in force; calling it again does nothing more. Does nothing where files have
// no such limit.
void ReportFileSizeLimitAsError() noexcept;

}  // namespace kvor
