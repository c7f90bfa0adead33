// The behaviour tests' driver of a form on the Qt backend: Qt Test's key and mouse events, and
// the widgets as they draw themselves.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <stdexcept>

#include "platform/forms/form.h"
#include "platform/forms/qt/test_access.h"
#include "tests/windows-behaviour/form_driver.h"

namespace kvor::behaviour {
namespace {

// Drives a form through its Qt widgets on behalf of the behaviour tests. A call names a control,
// Control() finds the widget of that name directly under the window, and the call then sends it
// events or reads its state. Typed, pasted and displayed text passes through FromText and ToText,
// so both directions follow the form's one encoding setting. Steps that Qt finishes later, such as
// a popup closing, are waited for with the event loop running, before the next call can depend on
// them.
Rgb ToRgb(const QColor& colour) {
    return Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue())};
}

class QtFormDriver final : public FormDriver {
  public:
    // The encoding flag is copied here, once, while the window is kept as a bare pointer, so the
    // form's widget has to outlive the driver.
    explicit QtFormDriver(forms::TForm& form)
        : window_(forms::qt::Widget(&form)), unicode_(form.Definition().unicode) {}

    void WaitUntilShown(bool active) override {
        // Activation is asked for and awaited only when the test needs it; otherwise it is enough
        // that the window is exposed on the screen. A timeout fails the test but lets it run on.
        if (active) {
            window_->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
        } else {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
        }
    }

    void Focus(std::string_view control) override {
        // With the mouse as the reason, a line edit keeps its selection as it is; focus by Tab
        // would select the whole text.
        Control(control)->setFocus(Qt::MouseFocusReason);
    }

    void Type(std::string_view control, std::string_view text) override {
        auto* edit = qobject_cast<QLineEdit*>(Control(control));
        // A failed ASSERT leaves only this method, not the test that called it.
        ASSERT_NE(edit, nullptr);
        edit->setFocus(Qt::MouseFocusReason);
        // With everything selected, the first key replaces the old text. An empty `text` has no
        // first key, so Backspace deletes the selection instead.
        edit->selectAll();
        if (text.empty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            TypeKeys(edit, FromText(text));
        }
    }

    void Press(Key key) override {
        // The form's own focused control, whichever window is active.
        QWidget* focus = window_->focusWidget();
        ASSERT_NE(focus, nullptr);
        switch (key) {
            case Key::kEnter:
                QTest::keyClick(focus, Qt::Key_Return);
                break;
            // Qt has two Enter keys: Key_Return on the main block and Key_Enter on the keypad, the
            // latter with the keypad modifier.
            case Key::kKeypadEnter:
                QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case Key::kTab:
                QTest::keyClick(focus, Qt::Key_Tab);
                break;
            case Key::kShiftTab:
                // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held.
                QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            case Key::kEscape:
                QTest::keyClick(focus, Qt::Key_Escape);
                break;
            case Key::kSpace:
                QTest::keyClick(focus, Qt::Key_Space);
                break;
        }
    }

    void PressMnemonic(char letter) override {
        QWidget* focus = window_->focusWidget();
        ASSERT_NE(focus, nullptr);
        // Qt's letter keys are consecutive: 'c' gives Key_A + 2, which is Key_C. `letter` has to
        // be 'a' to 'z'; a capital would land on a key before Key_A.
        const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter - 'a'));
        QTest::keyClick(focus, key, Qt::AltModifier);
        // A button's mnemonic shows it pressed for a moment before it clicks.
        const auto buttons = window_->findChildren<QAbstractButton*>();
        // qWaitFor handles events between its checks, which lets the timer that releases the
        // button fire. Without any buttons the condition holds at once.
        EXPECT_TRUE(QTest::qWaitFor([&buttons] {
            return std::none_of(buttons.begin(), buttons.end(),
                                [](const QAbstractButton* button) { return button->isDown(); });
        }));
    }

    void Click(std::string_view control) override {
        QTest::mouseClick(Control(control), Qt::LeftButton);
    }

    void Paste(std::string_view control, std::string_view text) override {
        // Nothing is selected first, unlike in Type: in an edit the text goes in at the cursor or
        // replaces what is selected. The clipboard keeps the text afterwards.
        QApplication::clipboard()->setText(FromText(text));
        QWidget* widget = Control(control);
        widget->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    }

    void ChooseAt(std::string_view control, int index) override {
        auto* combo = qobject_cast<QComboBox*>(Control(control));
        ASSERT_NE(combo, nullptr);
        ASSERT_LT(index, combo->count()) << "no item " << index;
        // As the user does: the list opened, the item picked in it, Enter.
        combo->setFocus(Qt::MouseFocusReason);
        combo->showPopup();
        // The list lives in a popup window of its own, so it is list->window() that must be
        // exposed before it gets keys, and hidden again at the end.
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        // This only moves the highlight; the Return below makes the choice and closes the popup.
        list->setCurrentIndex(list->model()->index(index, combo->modelColumn()));
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([list] { return !list->window()->isVisible(); }));
    }

    void DropFiles(const std::vector<std::string>& paths) override {
        // The events hold just a pointer to this object. sendEvent returns after the handlers have
        // run, so a local is enough.
        QMimeData files;
        QList<QUrl> urls;
        for (const std::string& path : paths) {
            urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
        }
        files.setUrls(urls);
        const QPoint at = window_->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_, &enter);
        if (!enter.isAccepted()) {
            return;  // refused, as the window refuses any drag
        }
        QDropEvent drop(at.toPointF(), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_, &drop);
    }

    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) override {
        return QTest::qWaitFor(done, static_cast<int>(timeout.count()));
    }

    // The widget's type decides where its text is read; the casts are tried in turn until one
    // fits.
    std::string Text(std::string_view control) const override {
        QWidget* widget = Control(control);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            return ToText(edit->text());
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            return ToText(combo->currentText());
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
            std::string lines;
            // Each block is one line and gets its own '\n': "a" and "b" give "a\nb\n". An empty
            // memo still has one block and gives "\n".
            for (QTextBlock block = memo->document()->begin(); block.isValid();
                 block = block.next()) {
                lines += ToText(block.text()) + '\n';
            }
            return lines;
        }
        // Buttons and labels both have a "text" property; a widget without one gives an empty
        // string.
        return ToText(widget->property("text").toString());
    }

    std::string SelectedText(std::string_view control) const override {
        auto* edit = qobject_cast<QLineEdit*>(Control(control));
        return edit != nullptr ? ToText(edit->selectedText()) : std::string();
    }

    Rgb DrawnColour(std::string_view control) const override {
        QWidget* widget = Control(control);
        // Eight pixels in from the right edge, at half height: (92, 10) in a widget of 100 by 20.
        return DrawnAt(widget, widget->width() - 8, widget->height() / 2);
    }

    Rgb DrawnColourAt(std::string_view control, int left, int top) const override {
        return DrawnAt(Control(control), left, top);
    }

    bool Enabled(std::string_view control) const override { return Control(control)->isEnabled(); }

    std::vector<std::string> Items(std::string_view control) const override {
        auto* combo = qobject_cast<QComboBox*>(Control(control));
        std::vector<std::string> items;
        for (int index = 0; combo != nullptr && index < combo->count(); ++index) {
            items.push_back(ToText(combo->itemText(index)));
        }
        return items;
    }

    int Position(std::string_view control) const override {
        auto* bar = qobject_cast<QProgressBar*>(Control(control));
        // -1 stands for a control that is no progress bar, but a bar with minimum 0 also has this
        // value after a reset.
        return bar != nullptr ? bar->value() : -1;
    }

    // A name given to the control comes first; then its label's, which a screen reader on
    // Linux finds through the "labelled by" relation (Qt names a drop-down list by its chosen
    // item, and leaves the label to the relation); then the control's own name.
    std::string AccessibleName(std::string_view control) const override {
        QWidget* widget = Control(control);
        if (!widget->accessibleName().isEmpty()) {
            return widget->accessibleName().toStdString();
        }
        // Qt owns the interface, so it is not deleted here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (accessible == nullptr) {
            return {};
        }
        const auto labels = accessible->relations(QAccessible::Label);
        if (!labels.isEmpty()) {
            return labels.constFirst().first->text(QAccessible::Name).toStdString();
        }
        return accessible->text(QAccessible::Name).toStdString();
    }

    bool Visible(std::string_view control) const override {
        // Asks whether the control would show if the window did, so the answer does not depend on
        // the window being shown.
        return Control(control)->isVisibleTo(window_);
    }

    bool ReadOnly(std::string_view control) const override {
        auto* edit = qobject_cast<QLineEdit*>(Control(control));
        return edit != nullptr && edit->isReadOnly();
    }

    std::string Focused() const override {
        QWidget* focus = window_->focusWidget();
        // Only direct children count, as in Control(), so a name returned here can be passed back
        // to the other calls.
        if (focus == nullptr || focus->parentWidget() != window_) {
            return {};
        }
        return focus->objectName().toStdString();
    }

    bool Shown() const override { return window_->isVisible(); }

  private:
    // Throws for an unknown name and never returns null, so a null qobject_cast in the callers
    // means a control of another type. The search stays at direct children, which keeps out the
    // widgets that Qt nests inside a control.
    QWidget* Control(std::string_view name) const {
        QWidget* widget = window_->findChild<QWidget*>(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
            Qt::FindDirectChildrenOnly);
        if (widget == nullptr) {
            throw std::invalid_argument("no control " + std::string(name));
        }
        return widget;
    }

    // Qt Test types Latin-1 letters only; any other letter goes as the key event that a
    // keyboard layout with that letter sends.
    static void TypeKeys(QWidget* widget, const QString& text) {
        for (const QChar letter : text) {
            // 'é' (U+00E9) is below the limit and goes as a character; 'Я' (U+042F) is above it
            // and goes as text on an unknown key.
            if (letter.unicode() < 0x100) {
                QTest::keyClick(widget, letter.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter),
                                    Qt::NoModifier);
            }
        }
    }

    // The window's texts: UTF-8 in a "unicode" window, else 8-bit as the program sees them.
    QString FromText(std::string_view text) const {
        const auto size = static_cast<qsizetype>(text.size());
        // An 'é' is the two bytes C3 A9 in a "unicode" window and the single byte E9 in the other
        // kind. The size is passed because a string_view need not end in a zero.
        return unicode_ ? QString::fromUtf8(text.data(), size)
                        : QString::fromLatin1(text.data(), size);
    }
    std::string ToText(const QString& text) const {
        // The Latin-1 branch loses characters above U+00FF.
        return unicode_ ? text.toStdString() : text.toLatin1().toStdString();
    }

    // What the widget draws at `left`, `top` of its own pixels, read at the screen's scale.
    static Rgb DrawnAt(QWidget* widget, int left, int top) {
        // The grabbed image is in device pixels: at a ratio of 1.5, point (10, 7) is read at (15,
        // 11). The point has to lie inside the widget.
        const qreal ratio = widget->devicePixelRatioF();
        return ToRgb(
            widget->grab().toImage().pixelColor(QPoint(qRound(left * ratio), qRound(top * ratio))));
    }

    QWidget* window_;
    bool unicode_;
};

}  // namespace

// Callers get only the FormDriver interface, so the same tests can run on either backend.
std::unique_ptr<FormDriver> DriveForm(forms::TForm& form) {
    return std::make_unique<QtFormDriver>(form);
}

}  // namespace kvor::behaviour
