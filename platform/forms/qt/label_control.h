// The Qt widget of a TLabel, and MakeLabel.
#pragma once

#include <QLabel>

#include "platform/forms/form_definition.h"

namespace kvor::forms {
class TLabel;
}

namespace kvor::forms::qt {

class FormWindow;

// A label of plain text; unless the definition gives it a background it is transparent, so
// what lies behind it shows around its letters.
class LabelWidget : public QLabel {
    Q_OBJECT

  public:
    explicit LabelWidget(QWidget* parent);
};

// Makes the widget of the label `control` in `window` with its caption, alignment and
// background.
LabelWidget* MakeLabel(FormWindow& window, const ControlDefinition& control);

// Shows the label's caption as set while the window runs (UTF-8 in a "unicode" window, else
// 8-bit), resized to it when the definition asks for "autoSize".
void ShowCaption(LabelWidget* label, const TLabel& control, bool unicode);

}  // namespace kvor::forms::qt
