// Picture control.
//
// A backend decodes the JPEG resources that the definition names (a picture that doesn't
// decode is a DefinitionError naming the control and the picture) and draws the picture
// opaque from the control's top-left corner at its natural size, which is given at 96 dpi
// like every size and scales with the window, smoothly and from the double-size picture when
// the window is scaled up (picture_scaling.h); never centred. What the picture doesn't cover
// shows the window behind. It never takes the focus.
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
