// The Qt widget of a TLabel.
#pragma once

#include <QLabel>

namespace kvor::forms::qt {

// A label of plain text; unless the definition gives it a background it is transparent, so
// what lies behind it shows around its letters.
class LabelWidget : public QLabel {
    Q_OBJECT

  public:
    explicit LabelWidget(QWidget* parent);
};

}  // namespace kvor::forms::qt
