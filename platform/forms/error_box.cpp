#include "platform/forms/error_box.h"

namespace kvor::forms {

std::string WithFullStop(std::string message) {
    // As unsigned bytes: every byte of a character outside ASCII is above the full stop.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message.push_back('.');
    }
    return message;
}

}  // namespace kvor::forms
