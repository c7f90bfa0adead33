// The Qt widget of a TProgressBar, and MakeProgressBar.
#pragma once

#include <QProgressBar>

namespace kvor::forms {
class TProgressBar;
}

namespace kvor::forms::qt {

class FormWindow;

// Makes the bar of `control` in `window`, from 0 to the control's Max(), without a text on
// it (as the Windows bar), at the control's position.
QProgressBar* MakeProgressBar(FormWindow& window, const TProgressBar& control);

// Shows the control's position.
void ShowPosition(QProgressBar* bar, const TProgressBar& control);

}  // namespace kvor::forms::qt
