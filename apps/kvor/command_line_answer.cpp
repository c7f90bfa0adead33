#include "apps/kvor/command_line_answer.h"

#include <string>
#include <string_view>
#include <vector>

#include "apps/about/version_text.h"
#include "platform/io/command_line.h"
#include "platform/io/console_message.h"

#if defined(_WIN32)
#include <windows.h>

#include "platform/io/unicode_text.h"
#endif

namespace kvor {
namespace {

constexpr std::string_view kHelp =
    "Usage: kvor\n"
    "       kvor --help | --version\n"
    "\n"
    "Opens the KVOR window: type a 13-digit citizen number and press Enter to check it.\n"
    "kvor-batch checks a file of numbers, kvor-check says why a number fails.\n"
    "\n"
    "  -h, --help  this text\n"
    "  --version   the version and the copyright\n";

void Show(const std::string& text) {
#if defined(_WIN32)
    // Standard output redirected to a file or a pipe takes the text as a console program's
    // would; otherwise there is nowhere to write it, and a box says it.
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE ||
        ::GetFileType(output) == FILE_TYPE_UNKNOWN) {
        const std::u16string wide = Utf8ToUtf16(text);
        ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(wide.c_str()), L"KVOR",
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
#endif
    WriteMessage(MessageStream::kOutput, text);
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
    const std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    if (arguments.size() != 1) {
        return std::nullopt;
    }
    if (arguments[0] == "--version") {
        Show(VersionText("kvor"));
        return 0;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h") {
        Show(std::string(kHelp));
        return 0;
    }
    return std::nullopt;
}

}  // namespace kvor
