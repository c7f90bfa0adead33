/*
 * Keeps the item list and the chosen index in step: an index passed in goes through Checked before
 * it is stored, and the view is told once the new state is in place.
 */
#include "platform/forms/combo_box.h"

#include <stdexcept>

namespace kvor::forms {

void TComboBox::SetItems(std::vector<std::string> items, int item_index) {
    items_ = std::move(items);
    // Cleared first, so that a rejected index leaves the new list with nothing chosen instead of
    // an index into the old one.
    item_index_ = -1;
    item_index_ = Checked(item_index);
    Changed();
}

void TComboBox::SetItemIndex(int item_index) {
    item_index_ = Checked(item_index);
    Changed();
}

std::string TComboBox::Text() const {
    return item_index_ < 0 ? std::string() : items_[static_cast<std::size_t>(item_index_)];
}

void TComboBox::UserChose(int item_index) {
    if (Checked(item_index) == item_index_) {
        return;
    }
    item_index_ = item_index;
    Changed();
    // Runs last, so the handler already reads the new choice.
    if (on_change_) {
        on_change_();
    }
}

int TComboBox::Checked(int item_index) const {
    if (item_index < -1 || item_index >= static_cast<int>(items_.size())) {
        throw std::out_of_range(Name() + ": item " + std::to_string(item_index) +
                                " is not in the list");
    }
    return item_index;
}

}  // namespace kvor::forms
