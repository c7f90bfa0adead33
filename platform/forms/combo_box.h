// Drop-down list: one item chosen of a list of texts.
//
// A backend makes the list from the definition, shows Items() with ItemIndex() chosen (again
// whenever its view is told of a change), and calls UserChose() when the user picks an item
// by mouse or keyboard.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace kvor::forms {

class TComboBox final : public TControl {
  public:
    static constexpr ControlKind kKind = ControlKind::kComboBox;
    static constexpr const char* kKindName = "TComboBox";

    TComboBox(TForm& owner, const ControlDefinition& definition)
        : TControl(owner, definition),
          items_(definition.items),
          item_index_(definition.item_index) {}

    const std::vector<std::string>& Items() const { return items_; }
    // Replaces the items; the chosen one becomes `item_index` (-1: none).
    void SetItems(std::vector<std::string> items, int item_index = -1);

    // The chosen item's index, -1 for none.
    int ItemIndex() const { return item_index_; }
    // Chooses an item (-1: none) without raising OnChange, as the program's own change.
    void SetItemIndex(int item_index);
    // The chosen item's text, empty for none.
    std::string Text() const;

    // The user chose `item_index`: it is chosen and OnChange runs when it is another.
    void UserChose(int item_index);

    void SetOnChange(std::function<void()> on_change) { on_change_ = std::move(on_change); }

  private:
    int Checked(int item_index) const;

    std::vector<std::string> items_;
    int item_index_;
    std::function<void()> on_change_;
};

}  // namespace kvor::forms
