#include "platform/forms/win32/image_control.h"

namespace kvor::forms::win32 {

HWND MakeImage(FormWindow&, ControlWindow&) {
    return nullptr;
}

}  // namespace kvor::forms::win32
