// Which control has the focus when: the tab order, the first focus and the step that Tab and
// Shift+Tab take, decided once for every backend. A backend answers only whether a control
// can take the focus now (shown and enabled in its own toolkit).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "platform/forms/form_definition.h"

namespace kvor::forms {

// Returns the indices of the controls that take the focus, in the definition's tab order;
// controls without one come last, in the definition's order.
std::vector<std::size_t> TabOrder(const std::vector<ControlDefinition>& controls);

// Whether the control at an index (of the definition) can take the focus now.
using CanTakeFocus = std::function<bool(std::size_t index)>;

// Returns the first control of `order` that can take the focus, or nothing.
std::optional<std::size_t> FirstFocus(const std::vector<std::size_t>& order,
                                      const CanTakeFocus& can_take_focus);

// Returns the control that Tab (or, `backwards`, Shift+Tab) moves the focus to from the
// control `from` (an index, or nothing when the focus is on none of `order`), going round at
// the ends and passing over controls that can't take the focus; nothing when none can.
std::optional<std::size_t> NextFocus(const std::vector<std::size_t>& order,
                                     std::optional<std::size_t> from, bool backwards,
                                     const CanTakeFocus& can_take_focus);

}  // namespace kvor::forms
