// The Qt widgets behind the layer's forms and controls, for the Qt backend's own tests; not
// part of the layer's API.
#pragma once

#include "platform/forms/button.h"
#include "platform/forms/edit.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/memo.h"
#include "platform/forms/qt/button_control.h"
#include "platform/forms/qt/edit_control.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/image_control.h"
#include "platform/forms/qt/label_control.h"
#include "platform/forms/qt/memo_control.h"

namespace kvor::forms::qt {

// Each returns the widget that the Qt backend made for the form or control; never nullptr.
FormWindow* Widget(const TForm* form);
EditWidget* Widget(const TEdit* edit);
ButtonWidget* Widget(const TButton* button);
LabelWidget* Widget(const TLabel* label);
ImageWidget* Widget(const TImage* image);
MemoWidget* Widget(const TMemo* memo);

}  // namespace kvor::forms::qt
