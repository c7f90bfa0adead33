#include "platform/io/console_pause.h"

namespace kvor {

ConsolePause::~ConsolePause() = default;

}  // namespace kvor
