// The Qt widget of a TEdit, and MakeEdit.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

namespace kvor::forms {
class TEdit;
}

namespace kvor::forms::qt {

class FormWindow;

// An edit with no length limit. Taking the focus by Tab or Shift+Tab selects the whole text
// (QLineEdit's own behaviour). Enter is left to the form, which presses its default button.
// A paste (Ctrl+V, Shift+Insert, the context menu, the middle button) or a drop takes the
// text up to its first line break, as the Windows edit does: a number copied from a
// spreadsheet cell comes with a line break, which QLineEdit would keep.
class EditWidget : public QLineEdit {
    Q_OBJECT

  public:
    explicit EditWidget(QWidget* parent);

    // From now on the edit's accessible name is its text, and follows every change of it, so
    // that a screen reader announces a field that shows a message by the message itself. Qt
    // tells assistive technology of each new name.
    void SetNameFollowsText();

    // Pastes the text of the clipboard's `mode` up to its first line break; nothing when the
    // edit is read-only.
    void PasteLine(QClipboard::Mode mode = QClipboard::Clipboard);

    // The standard context menu, its Paste pasting as PasteLine does; the caller owns it.
    QMenu* MakeContextMenu();

    // From now on files dragged over the edit go on to its window, which takes them, rather
    // than into the text as their paths.
    void LeaveFilesToWindow() { leaves_files_ = true; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool leaves_files_ = false;
};

// The Paste action of a line edit's standard context menu, or nullptr.
QAction* PasteAction(const QMenu* menu);

// Makes the widget of `control` in `window` with the definition's text, read-only state,
// colour and accessible name, and gives the edit its field (TEdit::SetBackend).
EditWidget* MakeEdit(FormWindow& window, TEdit& control);

}  // namespace kvor::forms::qt
