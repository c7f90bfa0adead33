// Multi-line text box.
//
// A backend fills it with the lines of the resource that the definition names (text_lines.h),
// shows the top of the text first, and when it is read-only lets the user scroll, select and
// copy but not change the text. With "align": "client" it fills the client area. SetLines
// replaces the text while the window runs; the view then shows those lines from the top.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace kvor::forms {

class TMemo final : public TControl {
  public:
    static constexpr ControlKind kKind = ControlKind::kMemo;
    static constexpr const char* kKindName = "TMemo";

    using TControl::TControl;

    // The lines set while the window runs, or nothing while it shows its resource's.
    const std::optional<std::vector<std::string>>& Lines() const { return lines_; }
    void SetLines(std::vector<std::string> lines);

  private:
    std::optional<std::vector<std::string>> lines_;
};

}  // namespace kvor::forms
