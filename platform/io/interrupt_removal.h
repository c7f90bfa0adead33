// What RemovedOnInterrupt shares with the system's side of it (posix/ and win32/
// interrupt_removal.cpp): the files to remove, held where an interruption can reach them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace kvor::internal {

#if defined(_WIN32)
using NativeChar = wchar_t;  // names as DeleteFileW takes them
#else
using NativeChar = char;
#endif

// `file_name` as the system's removal takes it, ended by a zero.
std::unique_ptr<NativeChar[]> NativeFileName(const std::string& file_name);

// Has the system call RemoveHeldFiles on an interruption, from the first call on.
void WatchInterrupts();

// Removes one file; safe in a signal handler.
void RemoveNow(const NativeChar* file_name) noexcept;

// Removes every file held. Safe in a signal handler, and on another thread than the one that
// holds them: a name taken here is never freed.
void RemoveHeldFiles() noexcept;

}  // namespace kvor::internal
