// The behaviour tests' driver of a form on the Qt backend: Qt Test's key and mouse events, and
// the widgets as they draw themselves.
#include <stdexcept>
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "platform/forms/form.h"
#include "platform/forms/qt/test_access.h"
#include "tests/windows-behaviour/form_driver.h"

namespace kvor::behaviour {
namespace {

QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

class QtFormDriver final : public FormDriver {
  public:
    explicit QtFormDriver(forms::TForm& form) : window_(forms::qt::Widget(&form)) {}

    void WaitUntilShown(bool active) override {
        if (active) {
            window_->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
        } else {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
        }
    }

    void Focus(std::string_view control) override {
        Control(control)->setFocus(Qt::MouseFocusReason);
    }

    void Type(std::string_view control, std::string_view text) override {
        auto* edit = qobject_cast<QLineEdit*>(Control(control));
        ASSERT_NE(edit, nullptr);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        if (text.empty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(edit, FromLatin1(text));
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
            case Key::kKeypadEnter:
                QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case Key::kTab:
                QTest::keyClick(focus, Qt::Key_Tab);
                break;
            case Key::kShiftTab:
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

    void Click(std::string_view control) override {
        QTest::mouseClick(Control(control), Qt::LeftButton);
    }

    void Paste(std::string_view control, std::string_view text) override {
        QApplication::clipboard()->setText(FromLatin1(text));
        QWidget* widget = Control(control);
        widget->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    }

    std::string Text(std::string_view control) const override {
        QWidget* widget = Control(control);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            return edit->text().toLatin1().toStdString();
        }
        return widget->property("text").toString().toLatin1().toStdString();
    }

    std::string SelectedText(std::string_view control) const override {
        auto* edit = qobject_cast<QLineEdit*>(Control(control));
        return edit != nullptr ? edit->selectedText().toLatin1().toStdString() : std::string();
    }

    Rgb DrawnColour(std::string_view control) const override {
        QWidget* widget = Control(control);
        const qreal ratio = widget->devicePixelRatioF();
        const QColor colour = widget->grab().toImage().pixelColor(
            QPoint(qRound((widget->width() - 8) * ratio), qRound(widget->height() / 2 * ratio)));
        return Rgb{static_cast<std::uint8_t>(colour.red()),
                   static_cast<std::uint8_t>(colour.green()),
                   static_cast<std::uint8_t>(colour.blue())};
    }

    bool Visible(std::string_view control) const override {
        return Control(control)->isVisibleTo(window_);
    }

    bool ReadOnly(std::string_view control) const override {
        auto* edit = qobject_cast<QLineEdit*>(Control(control));
        return edit != nullptr && edit->isReadOnly();
    }

    std::string Focused() const override {
        QWidget* focus = window_->focusWidget();
        if (focus == nullptr || focus->parentWidget() != window_) {
            return {};
        }
        return focus->objectName().toStdString();
    }

    bool Shown() const override { return window_->isVisible(); }

    // Not driven yet on this backend.
    void Choose(std::string_view, std::string_view) override { NotYet("Choose"); }
    void DropFiles(const std::vector<std::string>&) override { NotYet("DropFiles"); }
    bool WaitUntil(const std::function<bool()>&, std::chrono::milliseconds) override {
        NotYet("WaitUntil");
    }
    Rgb DrawnColourAt(std::string_view, int, int) const override { NotYet("DrawnColourAt"); }
    bool Enabled(std::string_view) const override { NotYet("Enabled"); }
    std::vector<std::string> Items(std::string_view) const override { NotYet("Items"); }
    int Position(std::string_view) const override { NotYet("Position"); }
    std::string AccessibleName(std::string_view) const override { NotYet("AccessibleName"); }
    [[noreturn]] static void NotYet(const char* what) {
        throw std::logic_error(std::string(what) + " is not driven on this backend yet");
    }

  private:
    QWidget* Control(std::string_view name) const {
        QWidget* widget = window_->findChild<QWidget*>(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
            Qt::FindDirectChildrenOnly);
        if (widget == nullptr) {
            throw std::invalid_argument("no control " + std::string(name));
        }
        return widget;
    }

    QWidget* window_;
};

}  // namespace

std::unique_ptr<FormDriver> DriveForm(forms::TForm& form) {
    return std::make_unique<QtFormDriver>(form);
}

}  // namespace kvor::behaviour
