#include "platform/io/console_message.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/io/io_error.h"
#include "platform/io/standard_streams.h"
#include "platform/io/unicode_text.h"

namespace kvor {
namespace {

// `text` with its line ends as Windows writes them.
std::string WithWindowsLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '\n') {
            out.push_back('\r');
        }
        out.push_back(c);
    }
    return out;
}

// Writes `text` to the stream; returns 0, or the system's error code (ERROR_INVALID_HANDLE when
// the program has no such stream).
int Write(MessageStream stream, std::string_view text) {
    const HANDLE handle =
        ::GetStdHandle(stream == MessageStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return ERROR_INVALID_HANDLE;
    }
    const std::string lines = WithWindowsLineEnds(text);
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode)) {
        const std::u16string wide = Utf8ToUtf16(lines);
        const auto* data = reinterpret_cast<const wchar_t*>(wide.data());
        for (std::size_t done = 0; done < wide.size();) {
            DWORD written = 0;
            const auto size = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
            if (!::WriteConsoleW(handle, data + done, size, &written, nullptr)) {
                return static_cast<int>(::GetLastError());
            }
            if (written == 0) {
                return ERROR_WRITE_FAULT;
            }
            done += written;
        }
        return 0;
    }
    const std::string bytes = ValidUtf8(lines);
    for (std::size_t done = 0; done < bytes.size();) {
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done),
                         &written, nullptr)) {
            return static_cast<int>(::GetLastError());
        }
        if (written == 0) {
            return ERROR_DISK_FULL;  // as WriteSome calls it
        }
        done += written;
    }
    return 0;
}

}  // namespace

void WriteMessage(MessageStream stream, std::string_view text) {
    Write(stream, text);
}

void WriteResult(MessageStream stream, std::string_view text) {
    const int error = Write(stream, text);
    if (error == 0) {
        return;
    }
    const char* const name =
        stream == MessageStream::kOutput ? kStandardOutputName : kStandardErrorName;
    const HANDLE handle =
        ::GetStdHandle(stream == MessageStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    throw IoError(handle == nullptr ? FileOperation::kWriteClosed : FileOperation::kWrite, name,
                  error);
}

}  // namespace kvor
