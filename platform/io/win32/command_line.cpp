#include "platform/io/command_line.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <memory>

#include "platform/io/unicode_text.h"
#include "platform/io/win32/local_memory.h"

namespace kvor {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    const std::unique_ptr<wchar_t*[], LocalFreer> wide(
        ::CommandLineToArgvW(::GetCommandLineW(), &count));
    if (!wide) {
        // No memory to split the line: the C library's arguments are better than none.
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        const std::wstring_view argument = wide[i];
        arguments.push_back(Utf16ToUtf8(std::u16string_view(
            reinterpret_cast<const char16_t*>(argument.data()), argument.size())));
    }
    return arguments;
}

std::string ArgumentAsText(std::string_view argument) {
    const std::u16string wide = Utf8ToUtf16(argument);
    if (wide.empty()) {
        return {};
    }
    const auto* text = reinterpret_cast<const wchar_t*>(wide.data());
    const int length = static_cast<int>(wide.size());
    const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, length, nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, length, bytes.data(), size, nullptr,
                          nullptr);
    return bytes;
}

}  // namespace kvor
