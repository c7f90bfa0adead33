// The Qt window of a TForm, which is the form's backend; and MakeFormBackend.
#pragma once

#include <vector>

#include <QWidget>

#include "platform/forms/backend.h"

namespace kvor::forms {
class TForm;
}

namespace kvor::forms::qt {

class ButtonWidget;

// A top-level window with a fixed dialog border and the program's icon, kept inside the work
// area of its screen when it is shown (KeepInside). Enter presses the default
// button unless the focused control takes Enter itself; Esc presses the cancel button, or does
// nothing without one. A window whose definition accepts files takes local files dropped on it
// and hands their paths to its form. Closing it hides it and tells its form. Assistive
// technology sees it as a window named by its caption.
class FormWindow : public QWidget, public FormBackend {
    Q_OBJECT

  public:
    explicit FormWindow(TForm& form);

    void Show() override;
    void Close() override;
    bool Visible() const override { return isVisible(); }

    TForm& Form() const { return form_; }

    void SetDefaultButton(ButtonWidget* button) { default_button_ = button; }
    void SetCancelButton(ButtonWidget* button) { cancel_button_ = button; }
    // The control fills the client area and follows its size.
    void AlignToClient(QWidget* control);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Moves the shown window inside its screen's work area where it lies partly outside.
    void KeepOnScreen();

    TForm& form_;
    ButtonWidget* default_button_ = nullptr;  // owned by this window as its Qt parent
    ButtonWidget* cancel_button_ = nullptr;   // the same
    std::vector<QWidget*> client_aligned_;    // the same
};

}  // namespace kvor::forms::qt
