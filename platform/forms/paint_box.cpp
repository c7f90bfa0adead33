#include "platform/forms/paint_box.h"

namespace kvor::forms {

void TPaintBox::SetPicture(Drawing picture) {
    picture_ = std::move(picture);
    Changed();
}

}  // namespace kvor::forms
