// Static text.
//
// A backend makes the label from its definition: its caption, font, alignment, a transparent
// background when the definition asks for one (what lies behind shows around the letters), a
// size fitted to the text with the left edge kept when "autoSize" is set, and, for a label
// with a focus control, the label names that control for screen readers.
#pragma once

#include "platform/forms/control.h"

namespace kvor::forms {

class TLabel final : public TControl {
  public:
    static constexpr ControlKind kKind = ControlKind::kLabel;
    static constexpr const char* kKindName = "TLabel";

    using TControl::TControl;
};

}  // namespace kvor::forms
