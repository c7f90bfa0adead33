#include "batch/batch_check.h"

#include "batch/check_lines.h"
#include "platform/text_reader.h"
#include "platform/text_writer.h"

namespace kvor {

std::int32_t LineCount = 0;
std::int32_t InvalidCount = 0;

void RunBatchCheck() {
    TextReader input("KVOR.txt");
    // The first end-of-input test reads the first block: an input that opens but cannot be read
    // then fails before the old report is emptied.
    input.AtEnd();
    // On any error from here on, the destructors close both files and the report's buffer
    // goes out first, so the report keeps every line finished before the error.
    // A helper thread writes the report while this one checks; CheckLines waits for it.
    TextWriter report("KVORr.txt", TextWriter::kDefaultBufferSize,
                      TextWriter::Writing::kInBackground);
    CheckLines(input, report, LineCount, InvalidCount);
    input.Close();
    report.Close();
}

}  // namespace kvor
