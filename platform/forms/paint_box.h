// A picture that the program draws (drawing.h) on the definition's background colour (the
// window's when it gives none). It never takes the focus; a backend draws Picture() scaled
// with the window, again whenever its view is told of a change.
#pragma once

#include "platform/forms/control.h"
#include "platform/forms/drawing.h"

namespace kvor::forms {

class TPaintBox final : public TControl {
  public:
    static constexpr ControlKind kKind = ControlKind::kPaintBox;
    static constexpr const char* kKindName = "TPaintBox";

    using TControl::TControl;

    const Drawing& Picture() const { return picture_; }
    void SetPicture(Drawing picture);

  private:
    Drawing picture_;
};

}  // namespace kvor::forms
