#include "platform/io/console_message.h"

#include <cstdio>

namespace kvor {

void WriteMessage(MessageStream stream, std::string_view text) {
    std::FILE* const file = stream == MessageStream::kOutput ? stdout : stderr;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}

}  // namespace kvor
