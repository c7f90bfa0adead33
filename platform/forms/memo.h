// Multi-line text box.
//
// A backend fills it with the lines of the resource that the definition names (text_lines.h),
// shows the top of the text first, and when it is read-only lets the user scroll, select and
// copy but not change the text. With "align": "client" it fills the client area.
#pragma once

#include "platform/forms/control.h"

namespace kvor::forms {

class TMemo final : public TControl {
  public:
    static constexpr ControlKind kKind = ControlKind::kMemo;
    static constexpr const char* kKindName = "TMemo";

    using TControl::TControl;
};

}  // namespace kvor::forms
