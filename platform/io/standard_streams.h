// The process's standard input and output as files, for commands that read or write "-".
#pragma once

#include "platform/io/file_handle.h"

namespace kvor {

// How the standard streams are named in messages.
inline constexpr const char* kStandardInputName = "standard input";
inline constexpr const char* kStandardOutputName = "standard output";
inline constexpr const char* kStandardErrorName = "standard error";

// A handle of its own on standard input, read from where it stands. When it is a regular file,
// it is locked as OpenSharedForReading locks, so no report can be written over it meanwhile.
// Throws IoError (FileOperation::kReadClosed when the program has no standard input).
FileHandle StandardInput();

// A handle of its own on standard output, written from where it stands and never emptied (the
// shell has done that, or appends). On POSIX systems a regular file is locked as
// CreateExclusiveForWriting locks, so a file that is being read is not written; on Windows the
// shell's handle already holds the file for writing, and it is the input's opening that refuses
// a file being written. Throws IoError (FileOperation::kWriteClosed when the program has no
// standard output).
FileHandle StandardOutput();

}  // namespace kvor
