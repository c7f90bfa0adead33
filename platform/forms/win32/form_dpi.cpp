#include "platform/forms/win32/form_window.h"

#include <utility>

#include "platform/forms/win32/gdi_resources.h"
#include "platform/forms/win32/screen_dpi.h"

namespace kvor::forms::win32 {

void FormWindow::ChangeDpi(int dpi, const RECT& suggested) {
    const FormDefinition& definition = form_.Definition();
    // Everything new is made before anything is given up, so that a failure leaves the form
    // whole at its old DPI; an old font goes only when no control is drawn with it any more.
    UniqueFont font = MakeFont(definition.font, dpi);
    FormBackground background = PaintFormBackground(definition, dpi, colour_);
    std::vector<UniqueFont> control_fonts(controls_.size());
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        const ControlDefinition& control = controls_[index]->control->Definition();
        if (controls_[index]->window != nullptr && control.font) {
            control_fonts[index] = MakeFont(*control.font, dpi);
        }
    }
    dpi_ = dpi;
    background_ = std::move(background);
    // The form's font is the new one before any label is measured with it; the old one is
    // kept until every control has been given the new one.
    const UniqueFont old_font = std::exchange(font_, std::move(font));
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        ControlWindow& control = *controls_[index];
        if (control.window == nullptr) {
            continue;
        }
        const ControlDefinition& control_definition = control.control->Definition();
        control.area = Scaled(control_definition.geometry, dpi_);
        SetWindowPos(control.window, nullptr, control.area.left, control.area.top,
                     control.area.width, control.area.height, SWP_NOZORDER | SWP_NOACTIVATE);
        const HFONT drawn_with = control_fonts[index] ? control_fonts[index].get() : font_.get();
        SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(drawn_with), FALSE);
        control.font = std::move(control_fonts[index]);
        FollowDpi(*this, control);
    }

    // Windows' rectangle, which keeps the window where it was on the screen; its size is then
    // set right for the client area, since the frame does not grow by the same ratio.
    const HWND window = window_.get();
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(window, &client);
    const int width_short = Scaled(definition.client_size.width, dpi_) - client.right;
    const int height_short = Scaled(definition.client_size.height, dpi_) - client.bottom;
    if (width_short != 0 || height_short != 0) {
        RECT frame;
        GetWindowRect(window, &frame);
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + width_short,
                     frame.bottom - frame.top + height_short,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FollowClientSize();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace kvor::forms::win32
