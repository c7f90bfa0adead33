// Where a window goes when it is shown: inside the work area of its monitor (the screen
// without the task bar and docked panels), so that its caption and close box can be reached
// at every scale.
#pragma once

#include "platform/forms/geometry.h"

namespace kvor::forms {

// Returns `frame` (the window's outer rectangle, its frame included) moved the least distance
// that puts it inside `work_area`; a frame already inside stays where it is. A frame wider or
// taller than the work area goes to its left or top edge, so that the caption's left end, and
// with it the window menu (Alt+Space), stays reachable. Only the position changes, never the
// size. Both rectangles in the same units (device or logical pixels).
Rect KeepInside(const Rect& frame, const Rect& work_area);

}  // namespace kvor::forms
