#include "platform/forms/label.h"

namespace kvor::forms {

void TLabel::SetCaption(std::string_view caption) {
    if (caption_ != caption) {
        caption_ = caption;
        Changed();
    }
}

}  // namespace kvor::forms
