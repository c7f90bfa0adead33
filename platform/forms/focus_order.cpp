/*
 * Works out focus moves on indices into the definition's controls: TabOrder builds the list, and
 * FirstFocus and NextFocus search it, asking the caller's predicate about each candidate.
 */
#include "platform/forms/focus_order.h"

#include <algorithm>
#include <climits>

namespace kvor::forms {

std::vector<std::size_t> TabOrder(const std::vector<ControlDefinition>& controls) {
    std::vector<std::size_t> order;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (TakesFocus(controls[index].kind)) {
            order.push_back(index);
        }
    }
    // A missing tab order counts as INT_MAX, and the stable sort keeps equal values in definition
    // order: tab orders 2, none, 1 give indices 2, 0, 1.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return controls[a].tab_order.value_or(INT_MAX) < controls[b].tab_order.value_or(INT_MAX);
    });
    return order;
}

std::optional<std::size_t> FirstFocus(const std::vector<std::size_t>& order,
                                      const CanTakeFocus& can_take_focus) {
    const auto found = std::find_if(order.begin(), order.end(), can_take_focus);
    if (found == order.end()) {
        return std::nullopt;
    }
    return *found;
}

std::optional<std::size_t> NextFocus(const std::vector<std::size_t>& order,
                                     std::optional<std::size_t> from, bool backwards,
                                     const CanTakeFocus& can_take_focus) {
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t at = count;
    if (from) {
        at = std::find(order.begin(), order.end(), *from) - order.begin();
    }
    // From outside the order, Tab starts at the first control and Shift+Tab at the last.
    if (at == count) {
        at = backwards ? 0 : count - 1;
    }
    // The last step comes back to the start, so a lone control can be its own successor. An empty
    // order skips the loop, and with it the division by zero.
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        // In C++ -1 % 3 is -1, so count is added before the second remainder, giving 2.
        const std::ptrdiff_t next = ((at + (backwards ? -step : step)) % count + count) % count;
        const std::size_t index = order[static_cast<std::size_t>(next)];
        if (can_take_focus(index)) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace kvor::forms
