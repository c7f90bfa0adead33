// The Qt backend's window of a form, and the colours and fonts of the definitions in Qt terms.
#pragma once

#include <memory>

#include <QColor>
#include <QPalette>

#include "platform/forms/backend.h"
#include "platform/forms/form_definition.h"
#include "platform/forms/qt/form_widget.h"

namespace kvor::forms::qt {

// Owns the form's window, which owns the controls' widgets as their Qt parent.
class QtFormBackend : public FormBackend {
  public:
    explicit QtFormBackend(std::unique_ptr<FormWidget> window) : window_(std::move(window)) {}

    void Show() override;
    void Close() override;
    bool Visible() const override { return window_->isVisible(); }

    FormWidget* Window() const { return window_.get(); }

  private:
    std::unique_ptr<FormWidget> window_;
};

// Returns the colour itself, or the palette's colour for a system colour.
QColor Resolve(const Colour& colour, const QPalette& palette);

// Sets the font that `font` defines on `widget`, and its colour (if given) in `colour_role`.
void ApplyFont(QWidget* widget, const FontDefinition& font, QPalette::ColorRole colour_role);

}  // namespace kvor::forms::qt
