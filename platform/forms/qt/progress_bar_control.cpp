#include "platform/forms/qt/progress_bar_control.h"

#include "platform/forms/progress_bar.h"
#include "platform/forms/qt/form_window.h"

namespace kvor::forms::qt {

QProgressBar* MakeProgressBar(FormWindow& window, const TProgressBar& control) {
    auto* bar = new QProgressBar(&window);
    bar->setRange(0, control.Max());
    bar->setTextVisible(false);
    ShowPosition(bar, control);
    return bar;
}

void ShowPosition(QProgressBar* bar, const TProgressBar& control) {
    bar->setValue(control.Position());
}

}  // namespace kvor::forms::qt
