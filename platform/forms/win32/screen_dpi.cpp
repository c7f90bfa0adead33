#include "platform/forms/win32/screen_dpi.h"

#include "platform/forms/win32/handles.h"

namespace kvor::forms::win32 {

int ScreenDpi() {
    const ScreenDc screen;
    const int dpi = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    return dpi > 0 ? dpi : 96;
}

}  // namespace kvor::forms::win32
