#include "platform/forms/progress_bar.h"

#include <algorithm>

namespace kvor::forms {

void TProgressBar::SetPosition(int position) {
    position = std::clamp(position, 0, Max());
    if (position_ != position) {
        position_ = position;
        Changed();
    }
}

}  // namespace kvor::forms
