// Messages of the commands, on standard output or standard error.
#pragma once

#include <string_view>

namespace kvor {

enum class MessageStream { kOutput, kError };

// Writes `text` (UTF-8, lines ended by "\n") to standard output or standard error. A Windows
// console gets it as UTF-16, so that every letter of a file name or of the system's text shows
// whatever the console's code page; a file or a pipe gets UTF-8, lines ended by CR LF on
// Windows. A failed write is ignored: there is no one left to tell.
void WriteMessage(MessageStream stream, std::string_view text);

// The same for text that is the command's result (its summary, its help): a failed write throws
// IoError naming the stream, FileOperation::kWriteClosed when the program has none.
void WriteResult(MessageStream stream, std::string_view text);

}  // namespace kvor
