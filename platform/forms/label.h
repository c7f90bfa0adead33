// Static text.
//
// A backend makes the label from its definition: its caption, font, alignment, a transparent
// background when the definition asks for one (what lies behind shows around the letters), a
// size fitted to the text with the left edge kept when "autoSize" is set, and, for a label
// with a focus control, the label names that control for screen readers. SetCaption changes
// the text while the window runs.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/control.h"

namespace kvor::forms {

class TLabel final : public TControl {
  public:
    static constexpr ControlKind kKind = ControlKind::kLabel;
    static constexpr const char* kKindName = "TLabel";

    TLabel(TForm& owner, const ControlDefinition& definition)
        : TControl(owner, definition), caption_(definition.text) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

  private:
    std::string caption_;
};

}  // namespace kvor::forms
