// What the system hands out from its local heap (FormatMessage's text, CommandLineToArgvW's
// array), given back to it when its owner goes.
#pragma once

#include <windows.h>

namespace kvor {

struct LocalFreer {
    void operator()(void* memory) const noexcept { ::LocalFree(memory); }
};

}  // namespace kvor
