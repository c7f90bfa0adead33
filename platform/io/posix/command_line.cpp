#include "platform/io/command_line.h"

namespace kvor {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string ArgumentAsText(std::string_view argument) {
    return std::string(argument);
}

}  // namespace kvor
