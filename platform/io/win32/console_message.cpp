#include "platform/io/console_message.h"

#include <windows.h>

#include <algorithm>
#include <string>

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

}  // namespace

void WriteMessage(MessageStream stream, std::string_view text) {
    const HANDLE handle =
        ::GetStdHandle(stream == MessageStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string lines = WithWindowsLineEnds(text);
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode)) {
        const std::u16string wide = Utf8ToUtf16(lines);
        const auto* data = reinterpret_cast<const wchar_t*>(wide.data());
        for (std::size_t done = 0; done < wide.size();) {
            DWORD written = 0;
            const auto size = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
            if (!::WriteConsoleW(handle, data + done, size, &written, nullptr) || written == 0) {
                return;
            }
            done += written;
        }
        return;
    }
    const std::string bytes = ValidUtf8(lines);
    for (std::size_t done = 0; done < bytes.size();) {
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done),
                         &written, nullptr) ||
            written == 0) {
            return;
        }
        done += written;
    }
}

}  // namespace kvor
