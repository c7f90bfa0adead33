// Picture control.
//
// A backend decodes the JPEG resource that the definition names (a picture that doesn't
// decode is a DefinitionError naming the control and the picture) and draws it opaque from
// the control's top-left corner at its natural size in device pixels, never stretched or
// centred; what the picture doesn't cover shows the window behind. It never takes the focus.
#pragma once

#include "platform/forms/control.h"

namespace kvor::forms {

class TImage final : public TControl {
  public:
    static constexpr ControlKind kKind = ControlKind::kImage;
    static constexpr const char* kKindName = "TImage";

    using TControl::TControl;
};

}  // namespace kvor::forms
