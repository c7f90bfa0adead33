#include "apps/kvor-lists/command_words.h"

#include <string_view>

namespace kvor::lists_window {
namespace {

struct Hint {
    std::string_view command;
    std::string_view window;
};

// Every hint of kvor-list's messages that names one of its options, and the window's for it.
constexpr Hint kHints[] = {
    {"; name one with --column", "; izaberite kolonu"},
};

}  // namespace

std::string WindowWords(std::string message) {
    for (const Hint& hint : kHints) {
        if (const std::size_t at = message.find(hint.command); at != std::string::npos) {
            message.replace(at, hint.command.size(), hint.window);
        }
    }
    return message;
}

}  // namespace kvor::lists_window
