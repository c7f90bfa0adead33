// Static text, over QLabel.
#pragma once

#include <QLabel>

namespace kvor::forms {

// A label; unless the definition gives it a background it is transparent, so what lies behind
// it shows around its letters.
class TLabel : public QLabel {
    Q_OBJECT

  public:
    static constexpr const char* kKind = "TLabel";

    explicit TLabel(QWidget* parent);
};

}  // namespace kvor::forms
