/*
 * Runs the bound press handler, or nothing while none is bound.
 */
#include "platform/forms/button.h"

namespace kvor::forms {

void TButton::Click() {
    if (on_click_) {
        on_click_();
    }
}

}  // namespace kvor::forms
