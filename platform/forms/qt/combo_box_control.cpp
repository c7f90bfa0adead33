#include "platform/forms/qt/combo_box_control.h"

#include <QSignalBlocker>
#include <QStringList>

#include "platform/forms/combo_box.h"
#include "platform/forms/form.h"
#include "platform/forms/qt/ansi_text.h"
#include "platform/forms/qt/form_window.h"

namespace kvor::forms::qt {

ComboBoxWidget::ComboBoxWidget(QWidget* parent, bool unicode)
    : QComboBox(parent), unicode_(unicode) {
    setEditable(false);
}

void ComboBoxWidget::ShowItems(const TComboBox& control) {
    QStringList items;
    for (const std::string& item : control.Items()) {
        items.append(FromWindowText(item, unicode_));
    }
    const QSignalBlocker quiet(this);
    QStringList shown;
    for (int index = 0; index < count(); ++index) {
        shown.append(itemText(index));
    }
    // Filled again only when the list changed, so that an open list stays as it is.
    if (shown != items) {
        clear();
        addItems(items);
    }
    setCurrentIndex(control.ItemIndex());
}

ComboBoxWidget* MakeComboBox(FormWindow& window, TComboBox& control) {
    auto* combo = new ComboBoxWidget(&window, window.Form().Definition().unicode);
    combo->ShowItems(control);
    // "activated" comes from the user alone, never from the program's own changes.
    QObject::connect(combo, &QComboBox::activated, &window,
                     [&control](int index) { control.UserChose(index); });
    return combo;
}

}  // namespace kvor::forms::qt
