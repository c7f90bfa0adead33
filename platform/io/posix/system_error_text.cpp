#include "platform/io/system_error_text.h"

#include <system_error>

namespace kvor {

std::string SystemErrorText(int error_code) {
    return std::generic_category().message(error_code);
}

}  // namespace kvor
