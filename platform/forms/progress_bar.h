// Progress bar: how far a run has come, from 0 to the definition's "max". It never takes the
// focus; a backend shows Position() whenever its view is told of a change.
#pragma once

#include "platform/forms/control.h"

namespace kvor::forms {

class TProgressBar final : public TControl {
  public:
    static constexpr ControlKind kKind = ControlKind::kProgressBar;
    static constexpr const char* kKindName = "TProgressBar";

    using TControl::TControl;

    int Max() const { return Definition().max; }
    int Position() const { return position_; }
    // Kept within 0 and Max().
    void SetPosition(int position);

  private:
    int position_ = 0;
};

}  // namespace kvor::forms
