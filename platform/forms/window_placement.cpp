#include "platform/forms/window_placement.h"

#include <algorithm>

namespace kvor::forms {
namespace {

// The start of a span of `length` moved into [start, start + room): the far edge first, then
// the near one, which wins when the span is longer than the room.
int KeepSpanInside(int at, int length, int start, int room) {
    at = std::min(at, start + room - length);
    return std::max(at, start);
}

}  // namespace

Rect KeepInside(const Rect& frame, const Rect& work_area) {
    Rect placed = frame;
    placed.left = KeepSpanInside(frame.left, frame.width, work_area.left, work_area.width);
    placed.top = KeepSpanInside(frame.top, frame.height, work_area.top, work_area.height);
    return placed;
}

}  // namespace kvor::forms
