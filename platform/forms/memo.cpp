#include "platform/forms/memo.h"

namespace kvor::forms {

void TMemo::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    Changed();
}

}  // namespace kvor::forms
